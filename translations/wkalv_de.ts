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
