<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Accessibility</name>
    <message>
        <source>Atoms to add</source>
        <translation>Hinzuzufügende Atome</translation>
    </message>
    <message>
        <source>Bonds the two atoms can form</source>
        <translation>Bindungen, die die zwei Atome eingehen können</translation>
    </message>
    <message>
        <source>Temperature in kelvin</source>
        <translation>Temperatur in Kelvin</translation>
    </message>
    <message>
        <source>Time step in 1e-14 s</source>
        <translation>Zeitschritt in 1e-14 s</translation>
    </message>
    <message>
        <source>View size in 1e-10 m per mm</source>
        <translation>Ansichtsgröße in 1e-10 m pro mm</translation>
    </message>
    <message>
        <source>Elements in the model</source>
        <translation>Elemente im Modell</translation>
    </message>
    <message>
        <source>%1 %2</source>
        <comment>a label that stands on several rows, and its row&apos;s number</comment>
        <translation>%1 %2</translation>
    </message>
    <message>
        <source>Program icon</source>
        <translation>Programmsymbol</translation>
    </message>
    <message>
        <source>%1, %2, %3</source>
        <comment>an element&apos;s name, symbol and number</comment>
        <translation>%1, %2, %3</translation>
    </message>
    <message>
        <source>Increase %1</source>
        <translation>%1 erhöhen</translation>
    </message>
    <message>
        <source>Decrease %1</source>
        <translation>%1 verringern</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <comment>a row&apos;s label and a column&apos;s label</comment>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Red part of the colour of %1</source>
        <translation>Rotanteil der Farbe von %1</translation>
    </message>
    <message>
        <source>Red part of the picked element&apos;s colour</source>
        <translation>Rotanteil der Farbe des gewählten Elements</translation>
    </message>
    <message>
        <source>Green part of the colour of %1</source>
        <translation>Grünanteil der Farbe von %1</translation>
    </message>
    <message>
        <source>Green part of the picked element&apos;s colour</source>
        <translation>Grünanteil der Farbe des gewählten Elements</translation>
    </message>
    <message>
        <source>Blue part of the colour of %1</source>
        <translation>Blauanteil der Farbe von %1</translation>
    </message>
    <message>
        <source>Blue part of the picked element&apos;s colour</source>
        <translation>Blauanteil der Farbe des gewählten Elements</translation>
    </message>
</context>
<context>
    <name>AtomInfo</name>
    <message>
        <source>Object Number %1, Symbol %2</source>
        <translation>Objekt Nummer %1, Symbol %2</translation>
    </message>
    <message>
        <source>Mass    = %1 Kg</source>
        <translation>Masse   = %1 kg</translation>
    </message>
    <message>
        <source>Mass    = %1 amu</source>
        <translation>Masse   = %1 u</translation>
    </message>
    <message>
        <source>Charge  = %1 </source>
        <translation>Ladung  = %1 </translation>
    </message>
    <message>
        <source>Radius  = %1 m</source>
        <translation>Radius  = %1 m</translation>
    </message>
    <message>
        <source>location = %1m, %2m, %3m</source>
        <translation>Ort = %1 m, %2 m, %3 m</translation>
    </message>
    <message>
        <source>Velocity = %1m/sec</source>
        <translation>Geschwindigkeit = %1 m/s</translation>
    </message>
    <message>
        <source> orbital, </source>
        <translation>-Orbital, </translation>
    </message>
    <message>
        <source>no electrons</source>
        <translation>keine Elektronen</translation>
    </message>
    <message>
        <source> 1 electron</source>
        <translation> 1 Elektron</translation>
    </message>
    <message>
        <source> 2 electrons</source>
        <translation> 2 Elektronen</translation>
    </message>
    <message>
        <source>, bonded to Atom #%1</source>
        <translation>, gebunden an Atom Nr. %1</translation>
    </message>
    <message>
        <source>, lone pair</source>
        <translation>, freies Elektronenpaar</translation>
    </message>
    <message>
        <source>Bond to %1  %2 Å</source>
        <translation>Bindung zu %1  %2 Å</translation>
    </message>
    <message>
        <source>Angle %1  %2°</source>
        <translation>Winkel %1  %2°</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>--size takes WIDTHxHEIGHT, such as 1920x1080, up to %1x%2</source>
        <translation>--size erwartet BREITExHÖHE, etwa 1920x1080, höchstens %1x%2</translation>
    </message>
    <message>
        <source>%1 is read-only; it was not replaced (add --force to replace it)</source>
        <translation>%1 ist schreibgeschützt; die Datei wurde nicht ersetzt (mit --force wird sie ersetzt)</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 oder %2</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>%1 lässt sich nicht öffnen: %2</translation>
    </message>
    <message>
        <source>standard output could not be written</source>
        <translation>die Standardausgabe ließ sich nicht schreiben</translation>
    </message>
    <message>
        <source>show this help and end</source>
        <translation>diese Hilfe zeigen und beenden</translation>
    </message>
    <message>
        <source>show the version and end</source>
        <translation>die Version zeigen und beenden</translation>
    </message>
    <message>
        <source>keep the work files in DIR instead of the current directory</source>
        <translation>die Arbeitsdateien in DIR statt im aktuellen Verzeichnis halten</translation>
    </message>
    <message>
        <source>--workdir needs a directory</source>
        <translation>--workdir braucht ein Verzeichnis</translation>
    </message>
    <message>
        <source>convert FILE (a WKalv data file, or %1)
to OUT, its type taken from the extension (%2),
without a window; FILE - reads standard input, OUT - writes standard output
(give --format)</source>
        <translation>FILE (eine WKalv-Datendatei oder %1)
nach OUT umwandeln, der Typ nach der Endung (%2),
ohne Fenster; FILE - liest die Standardeingabe, OUT - schreibt die Standardausgabe
(mit --format)</translation>
    </message>
    <message>
        <source>--export needs OUT</source>
        <translation>--export braucht OUT</translation>
    </message>
    <message>
        <source>cannot tell the type of &apos;%1&apos; (use %2)</source>
        <translation>der Typ von „%1“ ist nicht zu erkennen (%2 verwenden)</translation>
    </message>
    <message>
        <source>the type --export writes to standard output: %3</source>
        <translation>der Typ, den --export auf die Standardausgabe schreibt: %3</translation>
    </message>
    <message>
        <source>--format takes %1, not &apos;%2&apos;</source>
        <translation>--format erwartet %1, nicht „%2“</translation>
    </message>
    <message>
        <source>print FILE&apos;s formula (Hill order), atom count and mass, each bond with its
length in angstrom and each angle at an atom, without a window; FILE -
reads standard input</source>
        <translation>Summenformel (Hill-Ordnung), Atomzahl und Masse von FILE ausgeben, jede Bindung mit
ihrer Länge in Ångström und jeden Winkel an einem Atom, ohne Fenster; FILE -
liest die Standardeingabe</translation>
    </message>
    <message>
        <source>with --export: convert only the Nth molecule of a file of several (1 is
the first)</source>
        <translation>mit --export: nur das N-te Molekül einer Datei mit mehreren umwandeln (1 ist
das erste)</translation>
    </message>
    <message>
        <source>--record takes a number from 1, not &apos;%1&apos;</source>
        <translation>--record erwartet eine Zahl ab 1, nicht „%1“</translation>
    </message>
    <message>
        <source>draw FILE as the window would show it (labels on, the model fitted) into
OUT, a .png or .svg picture, without a window</source>
        <translation>FILE so zeichnen, wie das Fenster es zeigen würde (mit Beschriftung, das Modell
eingepasst), in OUT, ein .png- oder .svg-Bild, ohne Fenster</translation>
    </message>
    <message>
        <source>cannot tell the type of &apos;%1&apos; (use .png or .svg)</source>
        <translation>der Typ von „%1“ ist nicht zu erkennen (.png oder .svg verwenden)</translation>
    </message>
    <message>
        <source>the picture&apos;s size in pixels (default 1024x768)</source>
        <translation>die Größe des Bildes in Pixeln (vorgegeben 1024x768)</translation>
    </message>
    <message>
        <source>let --export and --picture replace an OUT that is read-only</source>
        <translation>--export und --picture ersetzen auch ein schreibgeschütztes OUT</translation>
    </message>
    <message>
        <source>the Qt platform plugin (xcb, wayland, offscreen)</source>
        <translation>das Plattform-Plugin von Qt (xcb, wayland, offscreen)</translation>
    </message>
    <message>
        <source>the Qt platform theme</source>
        <translation>das Plattform-Thema von Qt</translation>
    </message>
    <message>
        <source>where Qt looks for platform plugins</source>
        <translation>wo Qt nach Plattform-Plugins sucht</translation>
    </message>
    <message>
        <source>load the Qt plugin NAME</source>
        <translation>das Qt-Plugin NAME laden</translation>
    </message>
    <message>
        <source>the X display to open the window on</source>
        <translation>die X-Anzeige, auf der das Fenster aufgeht</translation>
    </message>
    <message>
        <source>the widget style (Fusion, Windows, or a style installed)</source>
        <translation>der Stil der Bedienelemente (Fusion, Windows oder ein installierter Stil)</translation>
    </message>
    <message>
        <source>a Qt style sheet for every window</source>
        <translation>ein Qt-Stylesheet für jedes Fenster</translation>
    </message>
    <message>
        <source>lay the windows out from right to left</source>
        <translation>die Fenster von rechts nach links anordnen</translation>
    </message>
    <message>
        <source>the main window&apos;s size and place</source>
        <translation>Größe und Lage des Hauptfensters</translation>
    </message>
    <message>
        <source>the same as -qwindowgeometry, under X11</source>
        <translation>dasselbe wie -qwindowgeometry, unter X11</translation>
    </message>
    <message>
        <source>the main window&apos;s title</source>
        <translation>der Titel des Hauptfensters</translation>
    </message>
    <message>
        <source>the windows&apos; icon</source>
        <translation>das Symbol der Fenster</translation>
    </message>
    <message>
        <source>restore the desktop session SESSION</source>
        <translation>die Sitzung SESSION der Arbeitsumgebung wiederherstellen</translation>
    </message>
    <message>
        <source>count the widgets left at the end</source>
        <translation>am Ende die übrigen Bedienelemente zählen</translation>
    </message>
    <message>
        <source>never grab the mouse or keyboard</source>
        <translation>Maus und Tastatur nie exklusiv belegen</translation>
    </message>
    <message>
        <source>grab the mouse and keyboard even under a debugger</source>
        <translation>Maus und Tastatur auch unter einem Debugger exklusiv belegen</translation>
    </message>
    <message>
        <source>talk to the X server synchronously, for debugging</source>
        <translation>synchron mit dem X-Server sprechen, zur Fehlersuche</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>unbekannte Option „%1“</translation>
    </message>
    <message>
        <source>%1 takes no value after &apos;=&apos;</source>
        <translation>%1 nimmt keinen Wert nach „=“</translation>
    </message>
    <message>
        <source>%1 needs %2</source>
        <translation>%1 braucht %2</translation>
    </message>
    <message>
        <source>--picture needs the file to draw</source>
        <translation>--picture braucht die zu zeichnende Datei</translation>
    </message>
    <message>
        <source>--picture draws one file; &apos;%1&apos; is one too many</source>
        <translation>--picture zeichnet eine Datei; „%1“ ist eine zu viel</translation>
    </message>
    <message>
        <source>--picture draws a file, not standard input</source>
        <translation>--picture zeichnet eine Datei, nicht die Standardeingabe</translation>
    </message>
    <message>
        <source>--describe needs the file to describe</source>
        <translation>--describe braucht die zu beschreibende Datei</translation>
    </message>
    <message>
        <source>--describe reads one file; &apos;%1&apos; is one too many</source>
        <translation>--describe liest eine Datei; „%1“ ist eine zu viel</translation>
    </message>
    <message>
        <source>--export needs the file to convert</source>
        <translation>--export braucht die umzuwandelnde Datei</translation>
    </message>
    <message>
        <source>--export converts one file; &apos;%1&apos; is one too many</source>
        <translation>--export wandelt eine Datei um; „%1“ ist eine zu viel</translation>
    </message>
    <message>
        <source>--export - writes standard output; --format says which type</source>
        <translation>--export - schreibt die Standardausgabe; --format sagt, welchen Typ</translation>
    </message>
    <message>
        <source>--format is for --export -; the type of %1 is its extension</source>
        <translation>--format gilt für --export -; der Typ von %1 ist seine Endung</translation>
    </message>
    <message>
        <source>--record goes with --export</source>
        <translation>--record gehört zu --export</translation>
    </message>
    <message>
        <source>--format goes with --export -</source>
        <translation>--format gehört zu --export -</translation>
    </message>
    <message>
        <source>the window opens files, not standard input</source>
        <translation>das Fenster öffnet Dateien, nicht die Standardeingabe</translation>
    </message>
    <message>
        <source>Interactive molecular modelling. FILE is opened in the window (a WKalv data
file, or molecules as %1);
further files are appended.
</source>
        <translation>Interaktives Modellieren von Molekülen. FILE wird im Fenster geöffnet (eine
WKalv-Datendatei oder Moleküle als %1);
weitere Dateien werden angehängt.
</translation>
    </message>
    <message>
        <source>Exit status: 0 when done, 1 when the work failed, 2 for wrong arguments, 3 when
--export wrote its file but something of the input could not be kept (each
loss is named on the error output).
</source>
        <translation>Rückgabewert: 0 wenn erledigt, 1 wenn die Arbeit misslang, 2 bei falschen Argumenten,
3 wenn --export seine Datei schrieb, aber etwas der Eingabe nicht erhalten blieb
(jeder Verlust wird auf der Fehlerausgabe genannt).
</translation>
    </message>
    <message>
        <source>Usage: %1 [OPTION...] [FILE...]</source>
        <translation>Aufruf: %1 [OPTION...] [FILE...]</translation>
    </message>
    <message>
        <source>Options:</source>
        <translation>Optionen:</translation>
    </message>
    <message>
        <source>Qt&apos;s options, handed to the window system:</source>
        <translation>Optionen von Qt, an das Fenstersystem weitergegeben:</translation>
    </message>
    <message>
        <source>cannot open a window: no display (DISPLAY and WAYLAND_DISPLAY are not set); --export and --picture work without one</source>
        <translation>kein Fenster möglich: keine Anzeige (DISPLAY und WAYLAND_DISPLAY sind nicht gesetzt); --export und --picture arbeiten ohne</translation>
    </message>
    <message>
        <source>%1 (see wkalv --help)</source>
        <translation>%1 (siehe wkalv --help)</translation>
    </message>
    <message>
        <source>cannot open a window: %1</source>
        <translation>kein Fenster möglich: %1</translation>
    </message>
    <message>
        <source>no temporary folder could be made in %1 for standard input or output: %2</source>
        <translation>für die Standardeingabe oder -ausgabe ließ sich in %1 kein temporärer Ordner anlegen: %2</translation>
    </message>
    <message>
        <source>no temporary folder could be made in %1 for standard input: %2</source>
        <translation>für die Standardeingabe ließ sich in %1 kein temporärer Ordner anlegen: %2</translation>
    </message>
</context>
<context>
    <name>Crystal</name>
    <message>
        <source>Choose an ion for a site to see the cell&apos;s formula.</source>
        <translation>Wählen Sie ein Ion für einen Platz, um die Formel der Zelle zu sehen.</translation>
    </message>
    <message>
        <source>%1, Z = %2  (%3 per cell)</source>
        <translation>%1, Z = %2  (%3 je Zelle)</translation>
    </message>
    <message>
        <source>These angles make no cell: no volume or density.</source>
        <translation>Diese Winkel ergeben keine Zelle: kein Volumen und keine Dichte.</translation>
    </message>
    <message>
        <source>Cell volume %1 Å³, density %2 g/cm³</source>
        <translation>Zellvolumen %1 Å³, Dichte %2 g/cm³</translation>
    </message>
    <message>
        <source>No space group is called %1.</source>
        <translation>Keine Raumgruppe heißt %1.</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>Space group %1.</source>
        <translation>Raumgruppe %1.</translation>
    </message>
    <message>
        <source>%1: %2 %3 at %4 Å.</source>
        <translation>%1: %2 %3 in %4 Å.</translation>
    </message>
    <message>
        <source>Madelung constant %1 (to %2 at %3 Å), lattice energy %4 kJ/mol (Born-Landé, n = %5).</source>
        <translation>Madelung-Konstante %1 (bezogen auf %2 in %3 Å), Gitterenergie %4 kJ/mol (Born-Landé, n = %5).</translation>
    </message>
    <message>
        <source>The charges of the cell do not add up to 0: no lattice energy.</source>
        <translation>Die Ladungen der Zelle ergeben nicht 0: keine Gitterenergie.</translation>
    </message>
    <message>
        <source>Closest: %1 at %2 Å; their radii add up to %3 Å.</source>
        <translation>Am nächsten: %1 in %2 Å; ihre Radien ergeben zusammen %3 Å.</translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <source>Ctrl+click atoms to measure</source>
        <translation>Zum Messen Atome mit Strg+Klick wählen</translation>
    </message>
    <message>
        <source>Atom Bond Selection</source>
        <translation>Bindungsauswahl</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Durchsuchen ...</translation>
    </message>
    <message>
        <source>Open, Append, Save and Save As:</source>
        <translation>Öffnen, Anhängen, Speichern und Speichern unter:</translation>
    </message>
    <message>
        <source>&amp;Use the desktop&apos;s file dialogs</source>
        <translation>&amp;Dateidialoge des Desktops verwenden</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Anti-Bond</source>
        <translation>Antibindung</translation>
    </message>
    <message>
        <source>Dative Bond</source>
        <translation>Dative Bindung</translation>
    </message>
    <message>
        <source>Atom Information Box</source>
        <translation>Atominformation</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>From SMILES</source>
        <translation>Aus SMILES</translation>
    </message>
    <message>
        <source>&amp;SMILES (CCO is ethanol):</source>
        <translation>&amp;SMILES (CCO ist Ethanol):</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Export Picture</source>
        <translation>Bild exportieren</translation>
    </message>
    <message>
        <source>File &amp;Name:</source>
        <translation>Datei&amp;name:</translation>
    </message>
    <message>
        <source>&amp;Type:</source>
        <translation>&amp;Typ:</translation>
    </message>
    <message>
        <source>&amp;Width</source>
        <translation>&amp;Breite</translation>
    </message>
    <message>
        <source>&amp;Height</source>
        <translation>&amp;Höhe</translation>
    </message>
    <message>
        <source>Window &amp;Size</source>
        <translation>&amp;Fenstergröße</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Shade</source>
        <translation>Schattieren</translation>
    </message>
    <message>
        <source>Shadows</source>
        <translation>Schatten</translation>
    </message>
    <message>
        <source>Crystal</source>
        <translation>Kristall</translation>
    </message>
    <message>
        <source>SIZE</source>
        <translation>GRÖSSE</translation>
    </message>
    <message>
        <source>CLEAR</source>
        <translation>LEEREN</translation>
    </message>
    <message>
        <source>CANCEL</source>
        <translation>ABBRUCH</translation>
    </message>
    <message>
        <source>Periodic Table of Atoms</source>
        <translation>Periodensystem der Atome</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Repeat</source>
        <translation>Nochmal</translation>
    </message>
    <message>
        <source>Hybrids</source>
        <translation>Hybride</translation>
    </message>
    <message>
        <source>Ions</source>
        <translation>Ionen</translation>
    </message>
    <message>
        <source>Anti</source>
        <translation>Anti</translation>
    </message>
    <message>
        <source>Front</source>
        <translation>Vorne</translation>
    </message>
    <message>
        <source>Back</source>
        <translation>Hinten</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>Unten</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>Oben</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Ansicht</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Symbole</translation>
    </message>
    <message>
        <source>Bonds</source>
        <translation>Bindungen</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Zeit</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Group</source>
        <translation>Gruppe</translation>
    </message>
    <message>
        <source>Sigma</source>
        <translation>Sigma</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>Drehen</translation>
    </message>
    <message>
        <source>Temp
Kelvin</source>
        <translation>Temp.
Kelvin</translation>
    </message>
    <message>
        <source>Time Step
10e-12</source>
        <translation>Zeitschritt
10e-12</translation>
    </message>
    <message>
        <source>View Size
10e-10 m</source>
        <translation>Ansichtsgröße
10e-10 m</translation>
    </message>
    <message>
        <source>Energy</source>
        <translation>Energie</translation>
    </message>
    <message>
        <source>Minimize</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>CCW</source>
        <translation>CCW</translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Rückgängig</translation>
    </message>
    <message>
        <source>Redo</source>
        <translation>Wiederholen</translation>
    </message>
    <message>
        <source>Backup</source>
        <translation>Sichern</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Zurückholen</translation>
    </message>
    <message>
        <source>RED</source>
        <translation>ROT</translation>
    </message>
    <message>
        <source>NULL</source>
        <translation>NULL</translation>
    </message>
    <message>
        <source>GREEN</source>
        <translation>GRÜN</translation>
    </message>
    <message>
        <source>BLUE</source>
        <translation>BLAU</translation>
    </message>
    <message>
        <source>FileOpen</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>&amp;Files in</source>
        <translation>&amp;Ordner:</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>List Files of Type:</source>
        <translation>Dateien vom Typ:</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
    <message>
        <source>Save As File &amp;Name:</source>
        <translation>Speichern unter Datei&amp;name:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>exclude empty orbitals</source>
        <translation>leere Orbitale auslassen</translation>
    </message>
    <message>
        <source>Short Format</source>
        <translation>Kurzes Format</translation>
    </message>
    <message>
        <source>Mass - grams      Density of the atoms&apos; spheres - g/cm^3</source>
        <translation>Masse - Gramm      Dichte der Atomkugeln - g/cm^3</translation>
    </message>
    <message>
        <source>KALVERON for Windows</source>
        <translation>KALVERON für Windows</translation>
    </message>
    <message>
        <source>KalvIcon</source>
        <translation>KalvIcon</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Measure</source>
        <translation>Messen</translation>
    </message>
    <message>
        <source>Cell Size</source>
        <translation>Zellgröße</translation>
    </message>
    <message>
        <source>Cell Angle</source>
        <translation>Zellwinkel</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Center Ion</source>
        <translation>Zentrum-Ion</translation>
    </message>
    <message>
        <source>Corner Ion</source>
        <translation>Ecken-Ion</translation>
    </message>
    <message>
        <source>Edge Ion</source>
        <translation>Kanten-Ion</translation>
    </message>
    <message>
        <source>Face Ion</source>
        <translation>Flächen-Ion</translation>
    </message>
    <message>
        <source>Ion #1</source>
        <translation>Ion Nr. 1</translation>
    </message>
    <message>
        <source>Ion #2</source>
        <translation>Ion Nr. 2</translation>
    </message>
    <message>
        <source>Ion #3</source>
        <translation>Ion Nr. 3</translation>
    </message>
    <message>
        <source>Ion #4</source>
        <translation>Ion Nr. 4</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>Space group</source>
        <translation>Raumgruppe</translation>
    </message>
    <message>
        <source>PNG picture of the view</source>
        <translation>PNG-Bild der Ansicht</translation>
    </message>
    <message>
        <source>SVG drawing of the view</source>
        <translation>SVG-Zeichnung der Ansicht</translation>
    </message>
    <message>
        <source>PNG shaded picture</source>
        <translation>Schattiertes PNG-Bild</translation>
    </message>
</context>
<context>
    <name>Element</name>
    <message>
        <source>Hydrogen</source>
        <translation>Wasserstoff</translation>
    </message>
    <message>
        <source>Helium</source>
        <translation>Helium</translation>
    </message>
    <message>
        <source>Lithium</source>
        <translation>Lithium</translation>
    </message>
    <message>
        <source>Beryllium</source>
        <translation>Beryllium</translation>
    </message>
    <message>
        <source>Boron</source>
        <translation>Bor</translation>
    </message>
    <message>
        <source>Carbon</source>
        <translation>Kohlenstoff</translation>
    </message>
    <message>
        <source>Nitrogen</source>
        <translation>Stickstoff</translation>
    </message>
    <message>
        <source>Oxygen</source>
        <translation>Sauerstoff</translation>
    </message>
    <message>
        <source>Fluorine</source>
        <translation>Fluor</translation>
    </message>
    <message>
        <source>Neon</source>
        <translation>Neon</translation>
    </message>
    <message>
        <source>Sodium</source>
        <translation>Natrium</translation>
    </message>
    <message>
        <source>Magnesium</source>
        <translation>Magnesium</translation>
    </message>
    <message>
        <source>Aluminium</source>
        <translation>Aluminium</translation>
    </message>
    <message>
        <source>Silicon</source>
        <translation>Silicium</translation>
    </message>
    <message>
        <source>Phosphorus</source>
        <translation>Phosphor</translation>
    </message>
    <message>
        <source>Sulfur</source>
        <translation>Schwefel</translation>
    </message>
    <message>
        <source>Chlorine</source>
        <translation>Chlor</translation>
    </message>
    <message>
        <source>Argon</source>
        <translation>Argon</translation>
    </message>
    <message>
        <source>Potassium</source>
        <translation>Kalium</translation>
    </message>
    <message>
        <source>Calcium</source>
        <translation>Calcium</translation>
    </message>
    <message>
        <source>Scandium</source>
        <translation>Scandium</translation>
    </message>
    <message>
        <source>Titanium</source>
        <translation>Titan</translation>
    </message>
    <message>
        <source>Vanadium</source>
        <translation>Vanadium</translation>
    </message>
    <message>
        <source>Chromium</source>
        <translation>Chrom</translation>
    </message>
    <message>
        <source>Manganese</source>
        <translation>Mangan</translation>
    </message>
    <message>
        <source>Iron</source>
        <translation>Eisen</translation>
    </message>
    <message>
        <source>Cobalt</source>
        <translation>Cobalt</translation>
    </message>
    <message>
        <source>Nickel</source>
        <translation>Nickel</translation>
    </message>
    <message>
        <source>Copper</source>
        <translation>Kupfer</translation>
    </message>
    <message>
        <source>Zinc</source>
        <translation>Zink</translation>
    </message>
    <message>
        <source>Gallium</source>
        <translation>Gallium</translation>
    </message>
    <message>
        <source>Germanium</source>
        <translation>Germanium</translation>
    </message>
    <message>
        <source>Arsenic</source>
        <translation>Arsen</translation>
    </message>
    <message>
        <source>Selenium</source>
        <translation>Selen</translation>
    </message>
    <message>
        <source>Bromine</source>
        <translation>Brom</translation>
    </message>
    <message>
        <source>Krypton</source>
        <translation>Krypton</translation>
    </message>
    <message>
        <source>Rubidium</source>
        <translation>Rubidium</translation>
    </message>
    <message>
        <source>Strontium</source>
        <translation>Strontium</translation>
    </message>
    <message>
        <source>Yttrium</source>
        <translation>Yttrium</translation>
    </message>
    <message>
        <source>Zirconium</source>
        <translation>Zirconium</translation>
    </message>
    <message>
        <source>Niobium</source>
        <translation>Niob</translation>
    </message>
    <message>
        <source>Molybdenum</source>
        <translation>Molybdän</translation>
    </message>
    <message>
        <source>Technetium</source>
        <translation>Technetium</translation>
    </message>
    <message>
        <source>Ruthenium</source>
        <translation>Ruthenium</translation>
    </message>
    <message>
        <source>Rhodium</source>
        <translation>Rhodium</translation>
    </message>
    <message>
        <source>Palladium</source>
        <translation>Palladium</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Cadmium</source>
        <translation>Cadmium</translation>
    </message>
    <message>
        <source>Indium</source>
        <translation>Indium</translation>
    </message>
    <message>
        <source>Tin</source>
        <translation>Zinn</translation>
    </message>
    <message>
        <source>Antimony</source>
        <translation>Antimon</translation>
    </message>
    <message>
        <source>Tellurium</source>
        <translation>Tellur</translation>
    </message>
    <message>
        <source>Iodine</source>
        <translation>Iod</translation>
    </message>
    <message>
        <source>Xenon</source>
        <translation>Xenon</translation>
    </message>
    <message>
        <source>Caesium</source>
        <translation>Caesium</translation>
    </message>
    <message>
        <source>Barium</source>
        <translation>Barium</translation>
    </message>
    <message>
        <source>Lanthanum</source>
        <translation>Lanthan</translation>
    </message>
    <message>
        <source>Cerium</source>
        <translation>Cer</translation>
    </message>
    <message>
        <source>Praseodymium</source>
        <translation>Praseodym</translation>
    </message>
    <message>
        <source>Neodymium</source>
        <translation>Neodym</translation>
    </message>
    <message>
        <source>Promethium</source>
        <translation>Promethium</translation>
    </message>
    <message>
        <source>Samarium</source>
        <translation>Samarium</translation>
    </message>
    <message>
        <source>Europium</source>
        <translation>Europium</translation>
    </message>
    <message>
        <source>Gadolinium</source>
        <translation>Gadolinium</translation>
    </message>
    <message>
        <source>Terbium</source>
        <translation>Terbium</translation>
    </message>
    <message>
        <source>Dysprosium</source>
        <translation>Dysprosium</translation>
    </message>
    <message>
        <source>Holmium</source>
        <translation>Holmium</translation>
    </message>
    <message>
        <source>Erbium</source>
        <translation>Erbium</translation>
    </message>
    <message>
        <source>Thulium</source>
        <translation>Thulium</translation>
    </message>
    <message>
        <source>Ytterbium</source>
        <translation>Ytterbium</translation>
    </message>
    <message>
        <source>Lutetium</source>
        <translation>Lutetium</translation>
    </message>
    <message>
        <source>Hafnium</source>
        <translation>Hafnium</translation>
    </message>
    <message>
        <source>Tantalum</source>
        <translation>Tantal</translation>
    </message>
    <message>
        <source>Tungsten</source>
        <translation>Wolfram</translation>
    </message>
    <message>
        <source>Rhenium</source>
        <translation>Rhenium</translation>
    </message>
    <message>
        <source>Osmium</source>
        <translation>Osmium</translation>
    </message>
    <message>
        <source>Iridium</source>
        <translation>Iridium</translation>
    </message>
    <message>
        <source>Platinum</source>
        <translation>Platin</translation>
    </message>
    <message>
        <source>Gold</source>
        <translation>Gold</translation>
    </message>
    <message>
        <source>Mercury</source>
        <translation>Quecksilber</translation>
    </message>
    <message>
        <source>Thallium</source>
        <translation>Thallium</translation>
    </message>
    <message>
        <source>Lead</source>
        <translation>Blei</translation>
    </message>
    <message>
        <source>Bismuth</source>
        <translation>Bismut</translation>
    </message>
    <message>
        <source>Polonium</source>
        <translation>Polonium</translation>
    </message>
    <message>
        <source>Astatine</source>
        <translation>Astat</translation>
    </message>
    <message>
        <source>Radon</source>
        <translation>Radon</translation>
    </message>
    <message>
        <source>Francium</source>
        <translation>Francium</translation>
    </message>
    <message>
        <source>Radium</source>
        <translation>Radium</translation>
    </message>
    <message>
        <source>Actinium</source>
        <translation>Actinium</translation>
    </message>
    <message>
        <source>Thorium</source>
        <translation>Thorium</translation>
    </message>
    <message>
        <source>Protactinium</source>
        <translation>Protactinium</translation>
    </message>
    <message>
        <source>Uranium</source>
        <translation>Uran</translation>
    </message>
    <message>
        <source>Neptunium</source>
        <translation>Neptunium</translation>
    </message>
    <message>
        <source>Plutonium</source>
        <translation>Plutonium</translation>
    </message>
    <message>
        <source>Americium</source>
        <translation>Americium</translation>
    </message>
    <message>
        <source>Curium</source>
        <translation>Curium</translation>
    </message>
    <message>
        <source>Berkelium</source>
        <translation>Berkelium</translation>
    </message>
    <message>
        <source>Californium</source>
        <translation>Californium</translation>
    </message>
    <message>
        <source>Einsteinium</source>
        <translation>Einsteinium</translation>
    </message>
    <message>
        <source>Fermium</source>
        <translation>Fermium</translation>
    </message>
    <message>
        <source>Mendelevium</source>
        <translation>Mendelevium</translation>
    </message>
    <message>
        <source>Nobelium</source>
        <translation>Nobelium</translation>
    </message>
    <message>
        <source>Lawrencium</source>
        <translation>Lawrencium</translation>
    </message>
</context>
<context>
    <name>FileType</name>
    <message>
        <source>CIF_files  *.cif</source>
        <translation>CIF-Dateien  *.cif</translation>
    </message>
    <message>
        <source>WKalv_models  *.dat;*.ami</source>
        <translation>WKalv-Modelle  *.dat;*.ami</translation>
    </message>
    <message>
        <source>all_files  *.*</source>
        <translation>alle_Dateien  *.*</translation>
    </message>
    <message>
        <source>WKalv_model  *.dat</source>
        <translation>WKalv-Modell  *.dat</translation>
    </message>
    <message>
        <source>WKalv_model,_Short_Format  *.dat</source>
        <translation>WKalv-Modell,_Kurzformat  *.dat</translation>
    </message>
    <message>
        <source>WKalv_model,_without_empty_orbitals  *.dat</source>
        <translation>WKalv-Modell,_ohne_leere_Orbitale  *.dat</translation>
    </message>
    <message>
        <source>Amino_acid  *.ami</source>
        <translation>Aminosäure  *.ami</translation>
    </message>
    <message>
        <source>PNG_pictures  *.png</source>
        <translation>PNG-Bilder  *.png</translation>
    </message>
    <message>
        <source>SVG_drawings  *.svg</source>
        <translation>SVG-Zeichnungen  *.svg</translation>
    </message>
    <message>
        <source>MOL_files  *.mol</source>
        <translation>MOL-Dateien  *.mol</translation>
    </message>
    <message>
        <source>SD_files  *.sdf</source>
        <translation>SD-Dateien  *.sdf</translation>
    </message>
    <message>
        <source>XYZ_files  *.xyz</source>
        <translation>XYZ-Dateien  *.xyz</translation>
    </message>
    <message>
        <source>PDB_files  *.pdb</source>
        <translation>PDB-Dateien  *.pdb</translation>
    </message>
    <message>
        <source>CML_files  *.cml</source>
        <translation>CML-Dateien  *.cml</translation>
    </message>
    <message>
        <source>MOL2_files  *.mol2</source>
        <translation>MOL2-Dateien  *.mol2</translation>
    </message>
    <message>
        <source>SMILES  *.smi</source>
        <translation>SMILES  *.smi</translation>
    </message>
    <message>
        <source>all_files   *.*</source>
        <translation>alle_Dateien   *.*</translation>
    </message>
    <message>
        <source>data_files  *.dat</source>
        <translation>Datendateien  *.dat</translation>
    </message>
    <message>
        <source>Amino_Acids   *.ami</source>
        <translation>Aminosäuren   *.ami</translation>
    </message>
</context>
<context>
    <name>Formula</name>
    <message>
        <source>No atoms</source>
        <translation>Keine Atome</translation>
    </message>
    <message>
        <source>Could not make the picture of the formula.</source>
        <translation>Das Bild der Formel konnte nicht erstellt werden.</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Names</source>
        <translation>Namen</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>Export</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Several molecules</source>
        <translation>Mehrere Moleküle</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>ja</translation>
    </message>
    <message>
        <source>no</source>
        <translation>nein</translation>
    </message>
    <message>
        <source>yes, side by side</source>
        <translation>ja, nebeneinander</translation>
    </message>
</context>
<context>
    <name>Menu</name>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Open</source>
        <translation>Ö&amp;ffnen</translation>
    </message>
    <message>
        <source>O&amp;pen/Append</source>
        <translation>Öffnen/&amp;Anhängen</translation>
    </message>
    <message>
        <source>Recent &amp;Files</source>
        <translation>Zuletzt &amp;geöffnet</translation>
    </message>
    <message>
        <source>&amp;Import...</source>
        <translation>&amp;Importieren ...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter ...</translation>
    </message>
    <message>
        <source>&amp;Export...</source>
        <translation>&amp;Exportieren ...</translation>
    </message>
    <message>
        <source>To &amp;Clipboard</source>
        <translation>In die &amp;Zwischenablage</translation>
    </message>
    <message>
        <source>Export Pic&amp;ture...</source>
        <translation>Bild e&amp;xportieren ...</translation>
    </message>
    <message>
        <source>Optio&amp;ns...</source>
        <translation>&amp;Optionen ...</translation>
    </message>
    <message>
        <source>P&amp;rint...</source>
        <translation>&amp;Drucken ...</translation>
    </message>
    <message>
        <source>&amp;Get Info</source>
        <translation>I&amp;nfo</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Matter</source>
        <translation>&amp;Materie</translation>
    </message>
    <message>
        <source>&amp;Atom</source>
        <translation>&amp;Atom</translation>
    </message>
    <message>
        <source>&amp;Crystal</source>
        <translation>&amp;Kristall</translation>
    </message>
    <message>
        <source>From &amp;SMILES...</source>
        <translation>Aus &amp;SMILES ...</translation>
    </message>
    <message>
        <source>&amp;View</source>
        <translation>&amp;Ansicht</translation>
    </message>
    <message>
        <source>&amp;Front</source>
        <translation>&amp;Vorne</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Hinten</translation>
    </message>
    <message>
        <source>&amp;Left</source>
        <translation>&amp;Links</translation>
    </message>
    <message>
        <source>&amp;Right</source>
        <translation>&amp;Rechts</translation>
    </message>
    <message>
        <source>Botto&amp;m</source>
        <translation>&amp;Unten</translation>
    </message>
    <message>
        <source>&amp;Top</source>
        <translation>&amp;Oben</translation>
    </message>
    <message>
        <source>F&amp;it</source>
        <translation>&amp;Einpassen</translation>
    </message>
    <message>
        <source>Fit After &amp;Open</source>
        <translation>Nach dem Ö&amp;ffnen einpassen</translation>
    </message>
    <message>
        <source>Bo&amp;nd Lines</source>
        <translation>&amp;Bindungslinien</translation>
    </message>
    <message>
        <source>L&amp;abel</source>
        <translation>Be&amp;schriftung</translation>
    </message>
    <message>
        <source>Tim&amp;e</source>
        <translation>&amp;Zeit</translation>
    </message>
    <message>
        <source>&amp;Rotate</source>
        <translation>D&amp;rehen</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>&amp;Aufwärts</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>A&amp;bwärts</translation>
    </message>
    <message>
        <source>&amp;Control</source>
        <translation>&amp;Steuerung</translation>
    </message>
    <message>
        <source>&amp;Heat</source>
        <translation>&amp;Heizen</translation>
    </message>
    <message>
        <source>C&amp;ool</source>
        <translation>&amp;Kühlen</translation>
    </message>
    <message>
        <source>S&amp;lower</source>
        <translation>&amp;Langsamer</translation>
    </message>
    <message>
        <source>&amp;Faster</source>
        <translation>&amp;Schneller</translation>
    </message>
    <message>
        <source>&amp;Enlarge View</source>
        <translation>Ansicht &amp;vergrößern</translation>
    </message>
    <message>
        <source>&amp;Reduce View</source>
        <translation>Ansicht verklei&amp;nern</translation>
    </message>
    <message>
        <source>&amp;Minimize</source>
        <translation>&amp;Minimieren</translation>
    </message>
    <message>
        <source>&amp;Backup</source>
        <translation>Si&amp;chern</translation>
    </message>
    <message>
        <source>&amp;Clear</source>
        <translation>L&amp;eeren</translation>
    </message>
    <message>
        <source>Res&amp;tore</source>
        <translation>&amp;Zurückholen</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>Re&amp;do</source>
        <translation>Wiederh&amp;olen</translation>
    </message>
    <message>
        <source>&amp;Window</source>
        <translation>&amp;Fenster</translation>
    </message>
    <message>
        <source>&amp;Tile</source>
        <translation>&amp;Nebeneinander</translation>
    </message>
    <message>
        <source>Zoom Te&amp;xt</source>
        <translation>&amp;Text groß</translation>
    </message>
    <message>
        <source>Zoom &amp;View</source>
        <translation>&amp;Ansicht groß</translation>
    </message>
    <message>
        <source>&amp;Comments</source>
        <translation>&amp;Kommentare</translation>
    </message>
    <message>
        <source>&amp;Mass-Density</source>
        <translation>&amp;Masse und Dichte</translation>
    </message>
    <message>
        <source>V&amp;iew</source>
        <translation>An&amp;sicht</translation>
    </message>
    <message>
        <source>M&amp;easure</source>
        <translation>M&amp;essen</translation>
    </message>
    <message>
        <source>F&amp;ormula</source>
        <translation>&amp;Formel</translation>
    </message>
    <message>
        <source>&amp;Shade</source>
        <translation>Scha&amp;ttieren</translation>
    </message>
    <message>
        <source>To &amp;Screen</source>
        <translation>Auf den &amp;Bildschirm</translation>
    </message>
    <message>
        <source>To Screen and &amp;Clipboard</source>
        <translation>Auf Bildschirm und in die &amp;Zwischenablage</translation>
    </message>
    <message>
        <source>Se&amp;tup</source>
        <translation>&amp;Einrichten</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Kalveron</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>On &amp;Help</source>
        <translation>&amp;Über die Hilfe</translation>
    </message>
    <message>
        <source>&amp;Tutorial</source>
        <translation>&amp;Einführung</translation>
    </message>
    <message>
        <source>&amp;Export Cell as CIF...</source>
        <translation>Zelle als CIF e&amp;xportieren ...</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>&amp;%1 %2  (%3)</source>
        <translation>&amp;%1 %2  (%3)</translation>
    </message>
    <message>
        <source>&amp;%1 %2</source>
        <translation>&amp;%1 %2</translation>
    </message>
</context>
<context>
    <name>Message</name>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>The printer could not be started.</source>
        <translation>Der Drucker konnte nicht gestartet werden.</translation>
    </message>
    <message>
        <source>No Group Selected. Point to group &amp; click right mouse button</source>
        <translation>Keine Gruppe ausgewählt. Zeigen Sie auf eine Gruppe und klicken Sie mit der rechten Maustaste.</translation>
    </message>
    <message>
        <source>Atoms not Selected. Select Atoms using right mouse button</source>
        <translation>Keine Atome ausgewählt. Wählen Sie Atome mit der rechten Maustaste aus.</translation>
    </message>
    <message>
        <source>Recent Files</source>
        <translation>Zuletzt geöffnet</translation>
    </message>
    <message>
        <source>The model has no atoms to export.</source>
        <translation>Das Modell hat keine Atome zum Exportieren.</translation>
    </message>
    <message>
        <source>Export Picture</source>
        <translation>Bild exportieren</translation>
    </message>
    <message>
        <source>There is nothing to draw: the model has no atoms.</source>
        <translation>Es gibt nichts zu zeichnen: Das Modell hat keine Atome.</translation>
    </message>
    <message>
        <source>A formula has no shaded picture; choose PNG or SVG.</source>
        <translation>Eine Formel hat kein schattiertes Bild; wählen Sie PNG oder SVG.</translation>
    </message>
    <message>
        <source>Type a name for the picture file.</source>
        <translation>Geben Sie einen Namen für die Bilddatei ein.</translation>
    </message>
    <message>
        <source>No Objects to Shade - use Matter command</source>
        <translation>Nichts zu schattieren – fügen Sie mit dem Menü Materie Atome hinzu</translation>
    </message>
    <message>
        <source>Selection Error</source>
        <translation>Auswahlfehler</translation>
    </message>
    <message>
        <source>Error reading disk</source>
        <translation>Fehler beim Lesen des Datenträgers</translation>
    </message>
    <message>
        <source>The model is backed up; Restore brings it back.</source>
        <translation>Das Modell ist gesichert; Zurückholen bringt es wieder.</translation>
    </message>
    <message>
        <source>Saved. The reaction log keeps its lines: the work folder refused to empty it.</source>
        <translation>Gespeichert. Das Reaktionsprotokoll behält seine Zeilen: Der Arbeitsordner ließ es nicht leeren.</translation>
    </message>
    <message>
        <source>The undo history could not be written; Undo goes back one step only.</source>
        <translation>Der Rückgängig-Verlauf konnte nicht geschrieben werden; Rückgängig geht nur einen Schritt zurück.</translation>
    </message>
    <message>
        <source>EditFile</source>
        <translation>Datei</translation>
    </message>
    <message>
        <source>No filename specified,</source>
        <translation>Kein Dateiname angegeben.</translation>
    </message>
    <message>
        <source>Wildcards not allowed.</source>
        <translation>Platzhalter sind nicht erlaubt.</translation>
    </message>
    <message>
        <source>Replace existing file?</source>
        <translation>Vorhandene Datei ersetzen?</translation>
    </message>
    <message>
        <source>Save current changes: %s</source>
        <translation>Aktuelle Änderungen speichern: %s</translation>
    </message>
    <message>
        <source>Could not save %s. The changes are not saved.</source>
        <translation>%s konnte nicht gespeichert werden. Die Änderungen sind nicht gespeichert.</translation>
    </message>
    <message>
        <source>Cannot open %s</source>
        <translation>%s kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>%s is not a model file: it holds no atoms.</source>
        <translation>%s ist keine Modelldatei: Sie enthält keine Atome.</translation>
    </message>
    <message>
        <source>%s is not a regular file.</source>
        <translation>%s ist keine gewöhnliche Datei.</translation>
    </message>
    <message>
        <source>%s is one of WKalv&apos;s own work files, which it empties and rewrites. Choose another name.</source>
        <translation>%s ist eine der Arbeitsdateien von WKalv, die es leert und neu schreibt. Wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>%s is read-only. Replace it anyway?</source>
        <translation>%s ist schreibgeschützt. Trotzdem ersetzen?</translation>
    </message>
    <message>
        <source>The undo history in %1 cannot be read; nothing was changed.</source>
        <translation>Der Rückgängig-Verlauf in %1 kann nicht gelesen werden; nichts wurde geändert.</translation>
    </message>
    <message>
        <source>%1 is no longer there. It is taken off the list of recent files.</source>
        <translation>%1 ist nicht mehr da. Die Datei wird von der Liste der zuletzt geöffneten genommen.</translation>
    </message>
    <message>
        <source>%1 is not a file; the picture was not saved.</source>
        <translation>%1 ist keine Datei; das Bild wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>%1 exists. Replace it?</source>
        <translation>%1 ist schon vorhanden. Ersetzen?</translation>
    </message>
    <message>
        <source>Picture saved as %1</source>
        <translation>Bild gespeichert als %1</translation>
    </message>
    <message>
        <source>The work folder %1 is full or read-only; the last change was not made.</source>
        <translation>Der Arbeitsordner %1 ist voll oder schreibgeschützt; die letzte Änderung wurde nicht gemacht.</translation>
    </message>
    <message>
        <source>Selected: %1 (atom %2)</source>
        <translation>Ausgewählt: %1 (Atom %2)</translation>
    </message>
    <message>
        <source>The work file could not be written; nothing was imported.</source>
        <translation>Die Arbeitsdatei konnte nicht geschrieben werden; nichts wurde importiert.</translation>
    </message>
    <message>
        <source>Maximum Number of Atoms exceeded</source>
        <translation>Höchstzahl der Atome überschritten</translation>
    </message>
    <message>
        <source>Maximum Number of Atoms exceeded: 1 atom was left out.</source>
        <translation>Höchstzahl der Atome überschritten: 1 Atom wurde ausgelassen.</translation>
    </message>
    <message>
        <source>Maximum Number of Atoms exceeded: %1 atoms were left out.</source>
        <translation>Höchstzahl der Atome überschritten: %1 Atome wurden ausgelassen.</translation>
    </message>
    <message>
        <source>Measure: %1</source>
        <translation>Messen: %1</translation>
    </message>
    <message>
        <source>Exported %1</source>
        <translation>%1 exportiert</translation>
    </message>
    <message>
        <source>Could not import %1.</source>
        <translation>%1 konnte nicht importiert werden.</translation>
    </message>
    <message>
        <source>One more molecule did not fit in the model and was left out.</source>
        <translation>Ein weiteres Molekül passte nicht ins Modell und wurde ausgelassen.</translation>
    </message>
    <message>
        <source>%1 more molecules did not fit in the model and were left out.</source>
        <translation>%1 weitere Moleküle passten nicht ins Modell und wurden ausgelassen.</translation>
    </message>
    <message>
        <source>Could not read the SMILES &quot;%1&quot;.</source>
        <translation>Der SMILES „%1“ konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>There is no atom to import.</source>
        <translation>Es gibt kein Atom zu importieren.</translation>
    </message>
    <message>
        <source>The molecule is too large for the model.</source>
        <translation>Das Molekül ist zu groß für das Modell.</translation>
    </message>
    <message>
        <source>It is not well formed.</source>
        <translation>Sie ist nicht wohlgeformt.</translation>
    </message>
    <message>
        <source>It holds no molecule.</source>
        <translation>Sie enthält kein Molekül.</translation>
    </message>
    <message>
        <source>It is not a molecule the program can read.</source>
        <translation>Sie ist kein Molekül, das das Programm lesen kann.</translation>
    </message>
    <message>
        <source>It holds no atoms.</source>
        <translation>Sie enthält keine Atome.</translation>
    </message>
    <message>
        <source>It could not be read.</source>
        <translation>Sie konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>It is not a SMILES the program can read.</source>
        <translation>Es ist kein SMILES, den das Programm lesen kann.</translation>
    </message>
    <message>
        <source>Its first line does not give the number of atoms that follow.</source>
        <translation>Ihre erste Zeile nennt nicht die Zahl der folgenden Atome.</translation>
    </message>
    <message>
        <source>It is not a MOL2 molecule the program can read.</source>
        <translation>Sie ist kein MOL2-Molekül, das das Programm lesen kann.</translation>
    </message>
    <message>
        <source>It holds no SMILES.</source>
        <translation>Sie enthält keinen SMILES.</translation>
    </message>
    <message>
        <source>It cannot be opened.</source>
        <translation>Sie kann nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>It cannot be read.</source>
        <translation>Sie kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>The picture could not be made.</source>
        <translation>Das Bild konnte nicht erzeugt werden.</translation>
    </message>
    <message>
        <source>The size is a width of 1 to %1 and a height of 1 to %2 pixels.</source>
        <translation>Die Größe ist eine Breite von 1 bis %1 und eine Höhe von 1 bis %2 Pixel.</translation>
    </message>
    <message>
        <source>Crystal %1, by its unit cell: %2 g/cm^3</source>
        <translation>Kristall %1, nach seiner Elementarzelle: %2 g/cm^3</translation>
    </message>
    <message>
        <source>The model is not a crystal cell. Build one with Matter &gt; Crystal first.</source>
        <translation>Das Modell ist keine Kristallzelle. Bauen Sie zuerst eine mit Materie &gt; Kristall.</translation>
    </message>
    <message>
        <source>WKalv is already running in %1. Both would use the same work files, so this copy ends now.</source>
        <translation>WKalv läuft bereits in %1. Beide würden dieselben Arbeitsdateien benutzen, daher endet diese Kopie jetzt.</translation>
    </message>
    <message>
        <source>WKalv is already running in %1 (process %2). Both would use the same work files, so this copy ends now.</source>
        <translation>WKalv läuft bereits in %1 (Prozess %2). Beide würden dieselben Arbeitsdateien benutzen, daher endet diese Kopie jetzt.</translation>
    </message>
    <message>
        <source>WKalv is already running in %1 (process %2 on %3). Both would use the same work files, so this copy ends now.</source>
        <translation>WKalv läuft bereits in %1 (Prozess %2 auf %3). Beide würden dieselben Arbeitsdateien benutzen, daher endet diese Kopie jetzt.</translation>
    </message>
    <message>
        <source>%1 cannot be used as a lock: it is not a file WKalv can read and replace. Remove it, or start WKalv in another folder.</source>
        <translation>%1 taugt nicht als Sperre: Es ist keine Datei, die WKalv lesen und ersetzen kann. Entfernen Sie es, oder starten Sie WKalv in einem anderen Ordner.</translation>
    </message>
    <message>
        <source>The work files cannot be created in %1. Start WKalv in a folder where you may write files.</source>
        <translation>Die Arbeitsdateien lassen sich in %1 nicht anlegen. Starten Sie WKalv in einem Ordner, in dem Sie Dateien schreiben dürfen.</translation>
    </message>
    <message>
        <source>%1 is a folder now, not a file. It is taken off the list of recent files.</source>
        <translation>%1 ist jetzt ein Ordner, keine Datei. Der Eintrag wird aus der Liste der zuletzt geöffneten Dateien genommen.</translation>
    </message>
    <message>
        <source>%1 is no longer a file (it is a pipe or a device). It is taken off the list of recent files.</source>
        <translation>%1 ist keine Datei mehr (sondern eine Pipe oder ein Gerät). Der Eintrag wird aus der Liste der zuletzt geöffneten Dateien genommen.</translation>
    </message>
    <message>
        <source>Import cancelled; the model is as it was.</source>
        <translation>Import abgebrochen; das Modell ist wie zuvor.</translation>
    </message>
    <message>
        <source>Formula saved as %1</source>
        <translation>Formel gespeichert als %1</translation>
    </message>
    <message>
        <source>A picture is 1 to %1 pixels wide and 1 to %2 pixels high.</source>
        <translation>Ein Bild ist 1 bis %1 Pixel breit und 1 bis %2 Pixel hoch.</translation>
    </message>
    <message>
        <source>There are no atoms to draw in %1.</source>
        <translation>In %1 sind keine Atome zu zeichnen.</translation>
    </message>
    <message>
        <source>The PDF could not be made.</source>
        <translation>Das PDF ließ sich nicht erstellen.</translation>
    </message>
    <message>
        <source>%1 is %2, larger than any model WKalv can hold (%3 at most). It was not read.</source>
        <translation>%1 ist %2 groß, größer als jedes Modell, das WKalv halten kann (höchstens %3). Die Datei wurde nicht gelesen.</translation>
    </message>
    <message>
        <source>Cannot make a work folder in the temporary folder %1: %2.</source>
        <translation>Im temporären Ordner %1 lässt sich kein Arbeitsordner anlegen: %2.</translation>
    </message>
    <message>
        <source>Cannot write the work files in the temporary folder %1 (%2): %3.</source>
        <translation>Die Arbeitsdateien im temporären Ordner %1 (%2) lassen sich nicht schreiben: %3.</translation>
    </message>
    <message>
        <source>the file-size limit of this session was reached (%1)</source>
        <translation>die Dateigrößengrenze dieser Sitzung ist erreicht (%1)</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine gewöhnliche Datei</translation>
    </message>
    <message>
        <source>Cannot read %1: %2.</source>
        <translation>%1 lässt sich nicht lesen: %2.</translation>
    </message>
    <message>
        <source>it could not be opened</source>
        <translation>die Datei ließ sich nicht öffnen</translation>
    </message>
    <message>
        <source>it is a folder, not a file</source>
        <translation>es ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>Could not write %1 in the folder %2: %3. The %1 that was there is unchanged.</source>
        <translation>%1 ließ sich im Ordner %2 nicht schreiben: %3. Das vorhandene %1 ist unverändert.</translation>
    </message>
    <message>
        <source>Could not write %1 in the folder %2: %3. Nothing was written.</source>
        <translation>%1 ließ sich im Ordner %2 nicht schreiben: %3. Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The molecule has at least %1 atoms; at most %2 fit in the model.</source>
        <translation>Das Molekül hat mindestens %1 Atome; höchstens %2 passen ins Modell.</translation>
    </message>
    <message>
        <source>Making 3-D coordinates for %1...</source>
        <translation>3-D-Koordinaten für %1 werden berechnet ...</translation>
    </message>
    <message>
        <source>Importing %1...</source>
        <translation>%1 wird importiert ...</translation>
    </message>
    <message>
        <source>%1 is not of a type Import reads.</source>
        <translation>%1 ist von keinem Typ, den Importieren liest.</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 oder %2</translation>
    </message>
    <message>
        <source>Choose a name ending in %1.</source>
        <translation>Wählen Sie einen Namen, der auf %1 endet.</translation>
    </message>
    <message>
        <source>Cannot use the work folder %1: %2.</source>
        <translation>Der Arbeitsordner %1 lässt sich nicht benutzen: %2.</translation>
    </message>
    <message>
        <source>Left out, %1</source>
        <translation>Ausgelassen, %1</translation>
    </message>
    <message>
        <source>%1 is neither a WKalv data file nor of a type Import reads (%2).</source>
        <translation>%1 ist weder eine WKalv-Datendatei noch von einem Typ, den Importieren liest (%2).</translation>
    </message>
    <message>
        <source>--record picks a molecule of a molecule file; a data file holds one model.</source>
        <translation>--record wählt ein Molekül einer Moleküldatei; eine Datendatei enthält ein Modell.</translation>
    </message>
    <message>
        <source>%1 holds no atoms.</source>
        <translation>%1 enthält keine Atome.</translation>
    </message>
    <message>
        <source>%1: the type cannot be written (use %2).</source>
        <translation>%1: Dieser Typ kann nicht geschrieben werden (%2 verwenden).</translation>
    </message>
    <message>
        <source>Could not export %1: %2</source>
        <translation>%1 konnte nicht exportiert werden: %2</translation>
    </message>
    <message>
        <source>Atom %1 (%2) is of an element the program has no orbitals for.</source>
        <translation>Atom %1 (%2) ist von einem Element, für das das Programm keine Orbitale hat.</translation>
    </message>
    <message>
        <source>The molecule has %1 atoms; the model has room for %2 more (at most 511 in all).</source>
        <translation>Das Molekül hat %1 Atome; im Modell ist Platz für %2 weitere (höchstens 511 insgesamt).</translation>
    </message>
    <message>
        <source>The molecule has %1 atoms; at most 511 fit in the model.</source>
        <translation>Das Molekül hat %1 Atome; höchstens 511 passen ins Modell.</translation>
    </message>
    <message>
        <source>%1 of its %2 bonds</source>
        <translation>%1 seiner %2 Bindungen</translation>
    </message>
    <message>
        <source>its 1 bond</source>
        <translation>seine 1 Bindung</translation>
    </message>
    <message>
        <source>its %1 bonds</source>
        <translation>seine %1 Bindungen</translation>
    </message>
    <message>
        <source>its charge %1</source>
        <translation>seine Ladung %1</translation>
    </message>
    <message>
        <source>its unpaired electron</source>
        <translation>sein ungepaartes Elektron</translation>
    </message>
    <message>
        <source>its %1 unpaired electrons</source>
        <translation>seine %1 ungepaarten Elektronen</translation>
    </message>
    <message>
        <source>its isotope %1 (the model holds the element)</source>
        <translation>sein Isotop %1 (das Modell hält das Element)</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <translation>%1 und %2</translation>
    </message>
    <message>
        <source>%1 %2 lost %3</source>
        <translation>%1 %2 verlor %3</translation>
    </message>
    <message>
        <source>%1; %2</source>
        <translation>%1; %2</translation>
    </message>
    <message>
        <source>One atom could not come in as it is: %1.</source>
        <translation>Ein Atom konnte nicht so übernommen werden, wie es ist: %1.</translation>
    </message>
    <message>
        <source>%1 atoms could not come in as they are: %2.</source>
        <translation>%1 Atome konnten nicht so übernommen werden, wie sie sind: %2.</translation>
    </message>
    <message>
        <source>it ends inside an element</source>
        <translation>sie endet innerhalb eines Elements</translation>
    </message>
    <message>
        <source>it holds no XML element</source>
        <translation>sie enthält kein XML-Element</translation>
    </message>
    <message>
        <source>a comment or declaration is not closed</source>
        <translation>ein Kommentar oder eine Deklaration ist nicht geschlossen</translation>
    </message>
    <message>
        <source>It is not XML the program can read: %1 (line %2).</source>
        <translation>Sie ist kein XML, das das Programm lesen kann: %1 (Zeile %2).</translation>
    </message>
    <message>
        <source>a closing tag is not closed</source>
        <translation>ein schließendes Tag ist nicht geschlossen</translation>
    </message>
    <message>
        <source>a closing tag does not match</source>
        <translation>ein schließendes Tag passt nicht</translation>
    </message>
    <message>
        <source>a tag has no name</source>
        <translation>ein Tag hat keinen Namen</translation>
    </message>
    <message>
        <source>a tag is not closed</source>
        <translation>ein Tag ist nicht geschlossen</translation>
    </message>
    <message>
        <source>an attribute has no value</source>
        <translation>ein Attribut hat keinen Wert</translation>
    </message>
    <message>
        <source>a value is not quoted</source>
        <translation>ein Wert steht nicht in Anführungszeichen</translation>
    </message>
    <message>
        <source>a value is not closed</source>
        <translation>ein Wert ist nicht abgeschlossen</translation>
    </message>
    <message>
        <source>an entity is not known</source>
        <translation>eine Entität ist unbekannt</translation>
    </message>
    <message>
        <source>a formal charge is not a whole number</source>
        <translation>eine Formalladung ist keine ganze Zahl</translation>
    </message>
    <message>
        <source>an isotope is not a whole number</source>
        <translation>ein Isotop ist keine ganze Zahl</translation>
    </message>
    <message>
        <source>a spin multiplicity is not a whole number</source>
        <translation>eine Spinmultiplizität ist keine ganze Zahl</translation>
    </message>
    <message>
        <source>a hydrogen count is not a whole number</source>
        <translation>eine Wasserstoffzahl ist keine ganze Zahl</translation>
    </message>
    <message>
        <source>a coordinate is not a number</source>
        <translation>eine Koordinate ist keine Zahl</translation>
    </message>
    <message>
        <source>a bond names no atoms</source>
        <translation>eine Bindung nennt keine Atome</translation>
    </message>
    <message>
        <source>a bond does not name two atoms</source>
        <translation>eine Bindung nennt nicht zwei Atome</translation>
    </message>
    <message>
        <source>a bond order is not 1, 2, 3 or aromatic</source>
        <translation>eine Bindungsordnung ist nicht 1, 2, 3 oder aromatisch</translation>
    </message>
    <message>
        <source>an atom array&apos;s lists differ in length</source>
        <translation>die Listen eines Atom-Arrays sind verschieden lang</translation>
    </message>
    <message>
        <source>Atom %1 has a coordinate that is not a number.</source>
        <translation>Atom %1 hat eine Koordinate, die keine Zahl ist.</translation>
    </message>
    <message>
        <source>Atom %1 has an infinite coordinate.</source>
        <translation>Atom %1 hat eine unendliche Koordinate.</translation>
    </message>
    <message>
        <source>Its aromatic ring of atoms %1 cannot be given alternating single and double bonds.</source>
        <translation>Ihr aromatischer Ring aus den Atomen %1 lässt sich nicht mit abwechselnden Einfach- und Doppelbindungen schreiben.</translation>
    </message>
    <message>
        <source>Atom %1 has more bonds than its element and charge allow.</source>
        <translation>Atom %1 hat mehr Bindungen, als sein Element und seine Ladung erlauben.</translation>
    </message>
    <message>
        <source>Atom %1 is not a chemically sound atom.</source>
        <translation>Atom %1 ist chemisch nicht stimmig.</translation>
    </message>
    <message>
        <source>A line has a coordinate that is not a number.</source>
        <translation>Eine Zeile hat eine Koordinate, die keine Zahl ist.</translation>
    </message>
    <message>
        <source>A line has an infinite coordinate.</source>
        <translation>Eine Zeile hat eine unendliche Koordinate.</translation>
    </message>
    <message>
        <source>A line has &apos;%1&apos; where a number belongs.</source>
        <translation>Eine Zeile hat „%1“, wo eine Zahl hingehört.</translation>
    </message>
    <message>
        <source>Line %1 has a coordinate that is not a number.</source>
        <translation>Zeile %1 hat eine Koordinate, die keine Zahl ist.</translation>
    </message>
    <message>
        <source>Line %1 has an infinite coordinate.</source>
        <translation>Zeile %1 hat eine unendliche Koordinate.</translation>
    </message>
    <message>
        <source>Line %1 has &apos;%2&apos; where a number belongs.</source>
        <translation>Zeile %1 hat „%2“, wo eine Zahl hingehört.</translation>
    </message>
    <message>
        <source>It could not be read: %1</source>
        <translation>Sie konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>It holds 1 record, not %1.</source>
        <translation>Sie enthält 1 Datensatz, nicht %1.</translation>
    </message>
    <message>
        <source>It holds %1 records, not %2.</source>
        <translation>Sie enthält %1 Datensätze, nicht %2.</translation>
    </message>
    <message>
        <source>Record %1: %2</source>
        <translation>Datensatz %1: %2</translation>
    </message>
    <message>
        <source>record %1: %2</source>
        <translation>Datensatz %1: %2</translation>
    </message>
    <message>
        <source>Line %1 has &apos;%2&apos; where a coordinate belongs.</source>
        <translation>Zeile %1 hat „%2“, wo eine Koordinate hingehört.</translation>
    </message>
    <message>
        <source>Line %1 names no element the program knows.</source>
        <translation>Zeile %1 nennt kein Element, das das Programm kennt.</translation>
    </message>
    <message>
        <source>Atom %1 has no element the program knows.</source>
        <translation>Atom %1 hat kein Element, das das Programm kennt.</translation>
    </message>
    <message>
        <source>Two atoms have the id %1.</source>
        <translation>Zwei Atome haben die ID %1.</translation>
    </message>
    <message>
        <source>The element %1 has no number other programs know.</source>
        <translation>Das Element %1 hat keine Nummer, die andere Programme kennen.</translation>
    </message>
    <message>
        <source>The molecule has %1 atoms with its hydrogens; at most %2 fit in the model.</source>
        <translation>Das Molekül hat mit seinen Wasserstoffatomen %1 Atome; höchstens %2 passen ins Modell.</translation>
    </message>
    <message>
        <source>The program writes %1 files but does not read them.</source>
        <translation>Das Programm schreibt %1-Dateien, liest sie aber nicht.</translation>
    </message>
    <message>
        <source>It is %1 MB long, far more than a molecule of the model&apos;s size needs.</source>
        <translation>Sie ist %1 MB lang, weit mehr, als ein Molekül von der Größe des Modells braucht.</translation>
    </message>
    <message>
        <source>The SMILES is empty.</source>
        <translation>Der SMILES ist leer.</translation>
    </message>
    <message>
        <source>The program reads %1 files but does not write them.</source>
        <translation>Das Programm liest %1-Dateien, schreibt sie aber nicht.</translation>
    </message>
    <message>
        <source>It has no 3-D coordinates.</source>
        <translation>Es hat keine 3-D-Koordinaten.</translation>
    </message>
</context>
<context>
    <name>QProgressDialog</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>Shade</name>
    <message>
        <source>Ambient Light = %1%</source>
        <translation>Umgebungslicht = %1 %</translation>
    </message>
    <message>
        <source>Atom Size = %1%</source>
        <translation>Atomgröße = %1 %</translation>
    </message>
</context>
<context>
    <name>Tooltip</name>
    <message>
        <source>Look at the model from the front</source>
        <translation>Das Modell von vorne ansehen</translation>
    </message>
    <message>
        <source>Look at the model from the back</source>
        <translation>Das Modell von hinten ansehen</translation>
    </message>
    <message>
        <source>Look at the model from the left</source>
        <translation>Das Modell von links ansehen</translation>
    </message>
    <message>
        <source>Look at the model from the right</source>
        <translation>Das Modell von rechts ansehen</translation>
    </message>
    <message>
        <source>Look at the model from below</source>
        <translation>Das Modell von unten ansehen</translation>
    </message>
    <message>
        <source>Look at the model from above</source>
        <translation>Das Modell von oben ansehen</translation>
    </message>
    <message>
        <source>Show each atom&apos;s symbol on its disc</source>
        <translation>Das Symbol jedes Atoms auf seiner Scheibe zeigen</translation>
    </message>
    <message>
        <source>Draw lines between bonded atoms</source>
        <translation>Linien zwischen gebundenen Atomen zeichnen</translation>
    </message>
    <message>
        <source>Let the atoms move at the set temperature</source>
        <translation>Die Atome bei der eingestellten Temperatur bewegen lassen</translation>
    </message>
    <message>
        <source>The turn buttons turn all atoms</source>
        <translation>Die Drehknöpfe drehen alle Atome</translation>
    </message>
    <message>
        <source>The turn buttons turn the selected group (right-click a molecule to select it)</source>
        <translation>Die Drehknöpfe drehen die ausgewählte Gruppe (Rechtsklick auf ein Molekül wählt es aus)</translation>
    </message>
    <message>
        <source>Temperature in kelvin</source>
        <translation>Temperatur in Kelvin</translation>
    </message>
    <message>
        <source>Heat by 100 K</source>
        <translation>Um 100 K heizen</translation>
    </message>
    <message>
        <source>Cool by 100 K</source>
        <translation>Um 100 K kühlen</translation>
    </message>
    <message>
        <source>Time step of the motion, in units of 1e-14 s (20 is 2e-13 s)</source>
        <translation>Zeitschritt der Bewegung in Einheiten von 1e-14 s (20 sind 2e-13 s)</translation>
    </message>
    <message>
        <source>Longer time step (+5): the atoms go farther each step</source>
        <translation>Längerer Zeitschritt (+5): Die Atome kommen je Schritt weiter</translation>
    </message>
    <message>
        <source>Shorter time step (-5): the atoms go less far each step</source>
        <translation>Kürzerer Zeitschritt (-5): Die Atome kommen je Schritt weniger weit</translation>
    </message>
    <message>
        <source>Scale: 1 mm on the screen is this many 1e-10 m (10 is 1 nm)</source>
        <translation>Maßstab: 1 mm auf dem Bildschirm sind so viele 1e-10 m (10 ist 1 nm)</translation>
    </message>
    <message>
        <source>Show more space: the atoms look smaller</source>
        <translation>Mehr Raum zeigen: Die Atome wirken kleiner</translation>
    </message>
    <message>
        <source>Show less space: the atoms look larger</source>
        <translation>Weniger Raum zeigen: Die Atome wirken größer</translation>
    </message>
    <message>
        <source>Relax the model step by step to a lower energy</source>
        <translation>Das Modell Schritt für Schritt zu niedrigerer Energie entspannen</translation>
    </message>
    <message>
        <source>Energy of the model (no unit), as the relaxing finds it</source>
        <translation>Energie des Modells (ohne Einheit), wie das Entspannen sie findet</translation>
    </message>
    <message>
        <source>Step size of the relaxing (1 to 256)</source>
        <translation>Schrittweite des Entspannens (1 bis 256)</translation>
    </message>
    <message>
        <source>Double the relaxing&apos;s step size</source>
        <translation>Die Schrittweite des Entspannens verdoppeln</translation>
    </message>
    <message>
        <source>Halve the relaxing&apos;s step size</source>
        <translation>Die Schrittweite des Entspannens halbieren</translation>
    </message>
    <message>
        <source>Turn up by 7.5 degrees</source>
        <translation>Um 7,5 Grad nach oben drehen</translation>
    </message>
    <message>
        <source>Turn down by 7.5 degrees</source>
        <translation>Um 7,5 Grad nach unten drehen</translation>
    </message>
    <message>
        <source>Turn left by 7.5 degrees</source>
        <translation>Um 7,5 Grad nach links drehen</translation>
    </message>
    <message>
        <source>Turn right by 7.5 degrees</source>
        <translation>Um 7,5 Grad nach rechts drehen</translation>
    </message>
    <message>
        <source>Turn clockwise by 7.5 degrees</source>
        <translation>Um 7,5 Grad im Uhrzeigersinn drehen</translation>
    </message>
    <message>
        <source>Turn counter-clockwise by 7.5 degrees</source>
        <translation>Um 7,5 Grad gegen den Uhrzeigersinn drehen</translation>
    </message>
    <message>
        <source>Remove every atom and start anew (asks nothing)</source>
        <translation>Alle Atome entfernen und neu beginnen (ohne Rückfrage)</translation>
    </message>
    <message>
        <source>Take back the last change</source>
        <translation>Die letzte Änderung zurücknehmen</translation>
    </message>
    <message>
        <source>Bring back the change Undo took back</source>
        <translation>Die von Rückgängig zurückgenommene Änderung wiederherstellen</translation>
    </message>
    <message>
        <source>Keep a copy of the model to come back to with Restore</source>
        <translation>Eine Kopie des Modells behalten, zu der Zurückholen zurückkehrt</translation>
    </message>
    <message>
        <source>Bring back the copy kept by Backup</source>
        <translation>Die von Sichern behaltene Kopie zurückholen</translation>
    </message>
    <message>
        <source>The elements in the model: pick one to colour its atoms with the bars</source>
        <translation>Die Elemente im Modell: Wählen Sie eines, um seine Atome mit den Reglern zu färben</translation>
    </message>
    <message>
        <source>Red of the picked element&apos;s colour</source>
        <translation>Rot der Farbe des gewählten Elements</translation>
    </message>
    <message>
        <source>Green of the picked element&apos;s colour</source>
        <translation>Grün der Farbe des gewählten Elements</translation>
    </message>
    <message>
        <source>Blue of the picked element&apos;s colour</source>
        <translation>Blau der Farbe des gewählten Elements</translation>
    </message>
</context>
<context>
    <name>ViewText</name>
    <message>
        <source>Atom %1: %2, not bonded</source>
        <translation>Atom %1: %2, nicht gebunden</translation>
    </message>
    <message>
        <source>Atom %1: %2, bonded to %3</source>
        <translation>Atom %1: %2, gebunden an %3</translation>
    </message>
    <message>
        <source>The view is empty. Press Insert to add atoms.</source>
        <translation>Die Ansicht ist leer. Einfg fügt Atome hinzu.</translation>
    </message>
    <message>
        <source>The model: %1.</source>
        <translation>Das Modell: %1.</translation>
    </message>
    <message>
        <source>One atom.</source>
        <translation>Ein Atom.</translation>
    </message>
    <message>
        <source>%1 atoms.</source>
        <translation>%1 Atome.</translation>
    </message>
    <message>
        <source>Selected: atom %1, %2.</source>
        <translation>Ausgewählt: Atom %1, %2.</translation>
    </message>
    <message>
        <source>Selected: the molecule %1 of atom %2.</source>
        <translation>Ausgewählt: das Molekül %1 des Atoms %2.</translation>
    </message>
    <message>
        <source>Keyboard focus: %1.</source>
        <translation>Tastaturfokus: %1.</translation>
    </message>
    <message>
        <source>Atom %1: %2, in no group</source>
        <translation>Atom %1: %2, in keiner Gruppe</translation>
    </message>
    <message>
        <source>Atom %1: %2, group %3</source>
        <translation>Atom %1: %2, Gruppe %3</translation>
    </message>
</context>
<context>
    <name>wkalv::FormulaCanvas</name>
    <message>
        <source>Structural formula</source>
        <translation>Strukturformel</translation>
    </message>
    <message>
        <source>Click an atom to select it; Ctrl+click picks it for Measure.</source>
        <translation>Ein Klick auf ein Atom wählt es aus; Strg+Klick nimmt es für Messen.</translation>
    </message>
</context>
<context>
    <name>wkalv::FormulaWidget</name>
    <message>
        <source>Formula</source>
        <translation>Formel</translation>
    </message>
    <message>
        <source>&amp;Lewis</source>
        <translation>&amp;Lewis</translation>
    </message>
    <message>
        <source>Lone pairs, single electrons and charges from the orbitals</source>
        <translation>Freie Elektronenpaare, einzelne Elektronen und Ladungen aus den Orbitalen</translation>
    </message>
    <message>
        <source>Atom &amp;Numbers</source>
        <translation>Atom&amp;nummern</translation>
    </message>
    <message>
        <source>Each atom&apos;s number beside its symbol</source>
        <translation>Die Nummer jedes Atoms neben seinem Symbol</translation>
    </message>
    <message>
        <source>Export &amp;Picture...</source>
        <translation>&amp;Bild exportieren ...</translation>
    </message>
    <message>
        <source>Writes the formula as an SVG or PNG picture</source>
        <translation>Schreibt die Formel als SVG- oder PNG-Bild</translation>
    </message>
    <message>
        <source>Formula and molar mass</source>
        <translation>Formel und molare Masse</translation>
    </message>
</context>
<context>
    <name>wkalv::HelpWindow</name>
    <message>
        <source>WKalv Help</source>
        <translation>WKalv-Hilfe</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Tutorial</source>
        <translation>&amp;Einführung</translation>
    </message>
    <message>
        <source>Help on &amp;Help</source>
        <translation>&amp;Über die Hilfe</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vorwärts</translation>
    </message>
    <message>
        <source>C&amp;lose</source>
        <translation>&amp;Schließen</translation>
    </message>
    <message>
        <source>Help page</source>
        <translation>Hilfeseite</translation>
    </message>
    <message>
        <source>Scroll the page up and down</source>
        <translation>Die Seite auf und ab blättern</translation>
    </message>
    <message>
        <source>Scroll the page sideways</source>
        <translation>Die Seite seitwärts blättern</translation>
    </message>
</context>
<context>
    <name>wkalv::MSWindow</name>
    <message>
        <source>Scroll sideways</source>
        <translation>Seitwärts blättern</translation>
    </message>
    <message>
        <source>Scroll up and down</source>
        <translation>Auf und ab blättern</translation>
    </message>
    <message>
        <source>3-D view</source>
        <translation>3-D-Ansicht</translation>
    </message>
    <message>
        <source>Text window</source>
        <translation>Textfenster</translation>
    </message>
    <message>
        <source>Control panel</source>
        <translation>Steuerfeld</translation>
    </message>
    <message>
        <source>Colour panel</source>
        <translation>Farbfeld</translation>
    </message>
    <message>
        <source>Status line</source>
        <translation>Statuszeile</translation>
    </message>
</context>
</TS>
