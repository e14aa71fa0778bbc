// Command and control ids. The menu and the control panel share one id space:
// a menu item and the panel button that does the same carry the same id, so the
// dispatcher is one switch. Dialog controls reuse numbers across dialogs (2320 is
// "OK" almost everywhere), so dialog ids are named after their meaning.
#pragma once

namespace wkalv {

// --- menu "KALVERON" -------------------------------------------------------
inline constexpr int kCmdOpen = 1250;
inline constexpr int kCmdOpenAppend = 1000;
inline constexpr int kCmdSave = 1340;
inline constexpr int kCmdSaveAs = 1350;
inline constexpr int kCmdToClipboard = 1070;
inline constexpr int kCmdGetInfo = 1160;
inline constexpr int kCmdQuit = 1290;
inline constexpr int kCmdAtom = 1010;
inline constexpr int kCmdCrystal = 1110;
inline constexpr int kCmdBondLines = 1040;
inline constexpr int kCmdLabel = 1210;
inline constexpr int kCmdTime = 1420;
inline constexpr int kCmdHeat = 1170;
inline constexpr int kCmdCool = 1080;
inline constexpr int kCmdSlower = 1400;
inline constexpr int kCmdFaster = 1140;
inline constexpr int kCmdEnlargeView = 1130;
inline constexpr int kCmdReduceView = 1320;
inline constexpr int kCmdBackup = 1020;
inline constexpr int kCmdClear = 1060;
inline constexpr int kCmdRestore = 1330;
inline constexpr int kCmdUndo = 1430;
inline constexpr int kCmdTile = 1410;
inline constexpr int kCmdZoomText = 1450;
inline constexpr int kCmdZoomView = 1460;
inline constexpr int kCmdComments = 1090;
inline constexpr int kCmdFile = 1120;
inline constexpr int kCmdMassDensity = 1220;
inline constexpr int kCmdViewWindow = 1440;
inline constexpr int kCmdShadeToScreen = 1360;
inline constexpr int kCmdShadeToClipboard = 1370;
inline constexpr int kCmdShadeSetup = 1390;
inline constexpr int kCmdHelpIndex = 1180;
inline constexpr int kCmdHelpOnHelp = 1200;
inline constexpr int kCmdTutorial = 1190;

// --- many-step undo, fitting the view -------------------------------------
inline constexpr int kCmdRedo = 1500;
inline constexpr int kCmdFit = 1501;
inline constexpr int kCmdFitAfterOpen = 1502;  // a check item: fit after Open and Crystal

// --- keyboard: menu items for what only the panel offered ------------------
inline constexpr int kCmdMinimize = 1580;
// Matter > Export Cell as CIF: the crystal cell of the model as a CIF file.
inline constexpr int kCmdExportCell = 1590;  // Control > Minimize: toggles the "Minimize" box

// --- views (menu items, panel radios, View window radios) -----------------
inline constexpr int kViewBack = 2800;
inline constexpr int kViewBottom = 2801;
inline constexpr int kViewFront = 2802;
inline constexpr int kViewLeft = 2803;
inline constexpr int kViewRight = 2804;
inline constexpr int kViewTop = 2805;

// --- control panel ----------------------------------------------------------
inline constexpr int kLabel = 2270;
inline constexpr int kBonds = 2060;
inline constexpr int kTime = 2600;
inline constexpr int kRotateAll = 2900;
inline constexpr int kRotateGroup = 2901;
inline constexpr int kRotateSigma = 2902;
inline constexpr int kTemperatureEdit = 2580;
inline constexpr int kTimeStepEdit = 2590;
inline constexpr int kViewSizeEdit = 2550;
inline constexpr int kMinimize = 2295;
inline constexpr int kEnergyText = 2175;
inline constexpr int kStepSizeText = 2176;
inline constexpr int kStepSizeUp = 2296;
inline constexpr int kStepSizeDown = 2299;
inline constexpr int kRotateUp = 2460;
inline constexpr int kRotateRight = 2490;
inline constexpr int kRotateLeft = 2480;
inline constexpr int kRotateDown = 2470;
inline constexpr int kRotateCcw = 2450;
inline constexpr int kRotateCw = 2440;

// --- colour panel -----------------------------------------------------------
inline constexpr int kSymbolList = 2280;
inline constexpr int kRedBar = 2420;
inline constexpr int kGreenBar = 2200;
inline constexpr int kBlueBar = 2050;

// --- shared dialog buttons --------------------------------------------------
inline constexpr int kIdOk = 1;  // message-box answers
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;
inline constexpr int kDlgOk = 2320;
inline constexpr int kDlgCancel = 2090;

// --- Periodic Table of Atoms (template 2350) --------------------------------
inline constexpr int kPeriodicTableTemplate = 2350;
inline constexpr int kPtOk = 2330;
inline constexpr int kPtClear = 2110;
inline constexpr int kPtCancel = 2090;
inline constexpr int kPtRepeat = 2430;
inline constexpr int kPtEdit = 2570;
inline constexpr int kPtHybrids = 2210;
inline constexpr int kPtIons = 2260;
inline constexpr int kPtAnti = 2020;
inline constexpr int kPtElementBase = 100;  // button 100 + n for element n, 1..103

// --- Crystal (template 2130) ------------------------------------------------
inline constexpr int kCrystalTemplate = 2130;
inline constexpr int kCrOk = 2320;
inline constexpr int kCrSize = 2040;
inline constexpr int kCrClear = 2110;
inline constexpr int kCrCancel = 2090;
inline constexpr int kCrCellSizeX = 100;  // edits 100, 103, ... 156; "+" edit+1, "-" edit+2
inline constexpr int kCrCenterList = 2100;
inline constexpr int kCrCornerList = 2120;
inline constexpr int kCrEdgeList = 2170;
inline constexpr int kCrFaceList = 2180;
inline constexpr int kCrIon1List = 2220;
inline constexpr int kCrIon2List = 2230;
inline constexpr int kCrIon3List = 2240;
inline constexpr int kCrIon4List = 2250;
// The cell's formula, volume and density under the lists.
inline constexpr int kCrReadout = 2135;
// The space group whose asymmetric unit the chosen sites are (empty: none).
inline constexpr int kCrSpaceGroup = 2136;

// --- Atom Bond Selection (template 2070) ------------------------------------
inline constexpr int kBondSelectionTemplate = 2070;
inline constexpr int kBsList = 2280;
inline constexpr int kBsOk = 2320;
inline constexpr int kBsCancel = 2090;
inline constexpr int kBsAntiBond = 2020;
inline constexpr int kBsDative = 2140;

// --- Atom Information Box (template 2310) -----------------------------------
inline constexpr int kAtomInfoTemplate = 2310;
inline constexpr int kAiDelete = 2110;
inline constexpr int kAiOk = 2320;
inline constexpr int kAiText = 2570;
// Bond lengths and angles at the atom, below the description.
inline constexpr int kAiGeometry = 2571;

// --- Shade set-up (template 2500) -------------------------------------------
inline constexpr int kShadeTemplate = 2500;
inline constexpr int kShAmbientBar = 2510;
inline constexpr int kShAtomSizeBar = 2520;
inline constexpr int kShOk = 2320;
inline constexpr int kShAmbientText = 2010;
inline constexpr int kShAtomSizeText = 2030;
inline constexpr int kShShadows = 2530;

// --- File Open ("OPEN", dialog 2) and Save As ("SAVEAS", dialog 3) ----------
inline constexpr int kFileOpenTemplate = 2;
inline constexpr int kSaveAsTemplate = 3;
inline constexpr int kFdNameEdit = 3010;
inline constexpr int kFdTypeCombo = 3020;
inline constexpr int kFdNameLabel = 3030;
inline constexpr int kFdFilesIn = 3040;
inline constexpr int kFdFileList = 3050;
inline constexpr int kFdDirText = 3060;
inline constexpr int kFdOk = 2320;
inline constexpr int kFdCancel = 2;
inline constexpr int kFdExcludeEmpty = 2190;
inline constexpr int kFdShortFormat = 2540;

// --- pictures, printing and recent files ------------------------------------
inline constexpr int kCmdExportPicture = 1540;
inline constexpr int kCmdPrint = 1541;
// The recent-files entries of the File menu, newest first.
inline constexpr int kCmdRecentFirst = 1542;
inline constexpr int kRecentFileCount = 8;
inline constexpr int kExportPictureTemplate = 1550;
inline constexpr int kEpName = 1551;
inline constexpr int kEpType = 1552;
inline constexpr int kEpWidth = 1553;
inline constexpr int kEpHeight = 1554;
inline constexpr int kEpWindowSize = 1555;

// --- Measure (a modeless window; View > Measure, or Ctrl+click in the view) ---
inline constexpr int kCmdMeasure = 1560;
inline constexpr int kMeasureTemplate = 1561;
inline constexpr int kMsText = 1562;
inline constexpr int kMsClear = 1563;

// --- Formula (a modeless window beside the view; Window > Formula) ----------
inline constexpr int kCmdFormula = 1570;

// --- information windows ----------------------------------------------------
inline constexpr int kMassDensityTemplate = 1;
inline constexpr int kMdMass = 2290;
inline constexpr int kMdDensity = 2150;
// The crystal's own density, while the model is a cell the Crystal dialog built.
inline constexpr int kMdCrystal = 2151;
inline constexpr int kViewWindowTemplate = 4;
inline constexpr int kAboutTemplate = 2000;

// --- notification codes (the high word of a WM_COMMAND's lParam) -----------
inline constexpr int kBnClicked = 0;
inline constexpr int kLbnSelChange = 1;
inline constexpr int kLbnDblClk = 2;
inline constexpr int kCbnSelChange = 1;
inline constexpr int kEnChange = 0x0300;

// --- scroll codes -----------------------------------------------------------
inline constexpr int kSbLineUp = 0;
inline constexpr int kSbLineDown = 1;
inline constexpr int kSbPageUp = 2;
inline constexpr int kSbPageDown = 3;
inline constexpr int kSbThumbPosition = 4;
inline constexpr int kSbThumbTrack = 5;
inline constexpr int kSbTop = 6;
inline constexpr int kSbBottom = 7;
inline constexpr int kSbEndScroll = 8;

// --- molecules in and out ---------------------------------------------------------
inline constexpr int kCmdImport = 1520;
inline constexpr int kCmdExport = 1521;
inline constexpr int kCmdFromSmiles = 1522;
// The From SMILES dialog's edit.
inline constexpr int kSmilesEdit = 1523;
inline constexpr int kSmilesTemplate = 1524;

// --- the desktop's file dialogs --------------------------------------------------
inline constexpr int kCmdOptions = 1660;
inline constexpr int kOptionsTemplate = 1661;
// The Options dialog's check box: the model's own files in the desktop's dialogs.
inline constexpr int kOptDesktopDialogs = 1662;
// Export Picture's button that asks the desktop's dialog for the name.
inline constexpr int kEpBrowse = 1663;

// --- message-box styles -------------------------------------------------------
inline constexpr unsigned kMbOk = 0x0;
inline constexpr unsigned kMbOkCancel = 0x1;
inline constexpr unsigned kMbYesNoCancel = 0x3;
inline constexpr unsigned kMbYesNo = 0x4;
inline constexpr unsigned kMbIconHand = 0x10;
inline constexpr unsigned kMbIconQuestion = 0x20;
inline constexpr unsigned kMbIconExclamation = 0x30;
inline constexpr unsigned kMbIconAsterisk = 0x40;
inline constexpr unsigned kMbButtonMask = 0xF;
inline constexpr unsigned kMbIconMask = 0xF0;

// --- help commands -------------------------------------------------------------
inline constexpr int kHelpIndex = 3;
inline constexpr int kHelpHelpOnHelp = 4;

}  // namespace wkalv
