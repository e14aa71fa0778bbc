#!/usr/bin/env python3
"""Checks the bundled examples against chemistry from outside the program.

The molecules are rebuilt, atom for atom and bond for bond, as RDKit
molecules and must be the molecule each example claims to be: RDKit's own
valence rules must accept them, and their canonical SMILES, formula, atom and
bond counts and bond orders must be those of the reference structure. The
two crystal cells must hold their salt's formula units and each site its
coordination number.

Usage: check_examples.py EXAMPLES_DIR. Exit 77 (skipped) without RDKit.
"""
import math
import re
import sys
from collections import Counter
from pathlib import Path

try:
    from rdkit import Chem
    from rdkit.Chem.rdMolDescriptors import CalcMolFormula
except ImportError:
    print("RDKit is not installed; skipped")
    sys.exit(77)

MOLECULES = {
    "water.dat": "O",
    "ammonia.dat": "N",
    "methane.dat": "C",
    "ethane.dat": "CC",
    "glycine.ami": "NCC(=O)O",
}
# Salt, formula units per cell, and the nearest neighbours of each kind of site.
CELLS = {
    "nacl_cell.dat": ("ClNa", 4, {"Na": 6, "Cl": 6}),
    "cscl_cell.dat": ("ClCs", 1, {"Cs": 8}),
}

ORBITAL = re.compile(r'^kalveron\(a\((\d+),"([^"]*)",o\("([^"]*)",(-?\d+),"([^"]*)",(-?\d+)\)\)\)',
                     re.IGNORECASE)
SHORT = re.compile(r"^(\d+) (\S+) (\S+) (\S+) (\S+) (-?\d+) (\S+)")


def lines(path):
    return path.read_bytes().decode("latin-1").replace("\r", "").split("\n")


def read_molecule(path):
    """Symbols by atom number, and bond orders by atom pair, from the orbital terms."""
    symbols, orders = {}, Counter()
    for line in lines(path):
        m = ORBITAL.match(line)
        if not m:
            continue
        atom, symbol, _orbital, _electrons, state, partner = m.groups()
        atom, partner = int(atom), int(partner)
        symbols[atom] = symbol
        if state != "no" and partner > 0:
            orders[(atom, partner)] += 1
    bonds = {}
    for (a, b), n in orders.items():
        if a < b:
            # Each bond marks one orbital on either side.
            if orders.get((b, a)) != n:
                raise AssertionError(f"{path.name}: atoms {a} and {b} disagree on their bond")
            bonds[(a, b)] = n
    return symbols, bonds


def as_rdkit(symbols, bonds):
    mol = Chem.RWMol()
    index = {}
    for atom in sorted(symbols):
        a = Chem.Atom(symbols[atom])
        a.SetNoImplicit(True)  # every hydrogen is an atom of the file
        index[atom] = mol.AddAtom(a)
    kinds = {1: Chem.BondType.SINGLE, 2: Chem.BondType.DOUBLE, 3: Chem.BondType.TRIPLE}
    for (a, b), n in bonds.items():
        mol.AddBond(index[a], index[b], kinds[n])
    Chem.SanitizeMol(mol)  # raises on a valence RDKit does not allow
    return mol.GetMol()


def order_counts(mol):
    return Counter(
        (tuple(sorted((b.GetBeginAtom().GetSymbol(), b.GetEndAtom().GetSymbol()))),
         b.GetBondTypeAsDouble()) for b in mol.GetBonds())


def check_molecule(path, smiles):
    symbols, bonds = read_molecule(path)
    ours = as_rdkit(symbols, bonds)
    ref = Chem.AddHs(Chem.MolFromSmiles(smiles))
    problems = []
    if CalcMolFormula(ours) != CalcMolFormula(ref):
        problems.append(f"formula {CalcMolFormula(ours)}, expected {CalcMolFormula(ref)}")
    if ours.GetNumAtoms() != ref.GetNumAtoms():
        problems.append(f"{ours.GetNumAtoms()} atoms, expected {ref.GetNumAtoms()}")
    if ours.GetNumBonds() != ref.GetNumBonds():
        problems.append(f"{ours.GetNumBonds()} bonds, expected {ref.GetNumBonds()}")
    if order_counts(ours) != order_counts(ref):
        problems.append(f"bond orders {dict(order_counts(ours))}, expected {dict(order_counts(ref))}")
    canonical = Chem.MolToSmiles(Chem.RemoveHs(ours))
    if canonical != Chem.MolToSmiles(Chem.MolFromSmiles(smiles)):
        problems.append(f"structure {canonical}, expected {smiles}")
    return problems


def check_cell(path, formula, units, coordination):
    sites = []
    for line in lines(path):
        m = SHORT.match(line)
        if m:
            sites.append((m.group(7), tuple(float(m.group(i)) for i in (2, 3, 4))))
    problems = []
    if not sites:
        return ["no sites"]
    # Share of each site in the cell: corners 1/8, edges 1/4, faces 1/2, inside 1.
    half = max(abs(c) for _, p in sites for c in p)
    share = Counter()
    for symbol, p in sites:
        on_faces = sum(1 for c in p if math.isclose(abs(c), half, rel_tol=1e-3))
        share[symbol] += 1 / (2 ** on_faces)
    counts = {s: round(n, 6) for s, n in share.items()}
    per_unit = {s: n / units for s, n in counts.items()}
    expected_symbols = re.findall(r"[A-Z][a-z]?", formula)
    if sorted(counts) != sorted(expected_symbols) or any(
            not math.isclose(v, 1.0) for v in per_unit.values()):
        problems.append(f"cell holds {counts}, expected {units} x {formula}")
    # The site in the middle of the cell has its salt's coordination number.
    centre = min(sites, key=lambda s: sum(c * c for c in s[1]))
    others = [(s, math.dist(p, centre[1])) for s, p in sites if p != centre[1]]
    nearest = min(d for _, d in others)
    around = [s for s, d in others if math.isclose(d, nearest, rel_tol=1e-3)]
    want = coordination.get(centre[0])
    if want is not None and (len(around) != want or any(s == centre[0] for s in around)):
        problems.append(f"the centre {centre[0]} has {len(around)} nearest neighbours "
                        f"({Counter(around)}), expected {want} of the other ion")
    return problems


def main():
    folder = Path(sys.argv[1])
    failed = False
    for name, smiles in MOLECULES.items():
        try:
            problems = check_molecule(folder / name, smiles)
        except Exception as e:  # a valence RDKit refuses, a bond seen from one side only
            problems = [str(e)]
        print(f"{name}: {'ok' if not problems else '; '.join(problems)}")
        failed |= bool(problems)
    for name, (formula, units, coordination) in CELLS.items():
        problems = check_cell(folder / name, formula, units, coordination)
        print(f"{name}: {'ok' if not problems else '; '.join(problems)}")
        failed |= bool(problems)
    listed = {p.name for p in folder.iterdir() if p.suffix in (".dat", ".ami")}
    unchecked = listed - set(MOLECULES) - set(CELLS)
    if unchecked:
        print(f"examples without outside facts: {sorted(unchecked)}")
        failed = True
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
