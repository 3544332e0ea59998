#!/usr/bin/env python3
"""Writes translated language columns into the text sheets.

    scripts/merge_translations.py FOLDER [--sheets assets/TextSource] [--check]

FOLDER holds one "<column>.json" per language column ("ru.json", "cn.json", ...),
each {"<sheet name>": {"<key>": "<text>", ...}, ...} for the three sheets. Every
key of a sheet must be there, written, and keep the English text's
placeholders ("[LEVEL]"), markup tags ("<b>") and line breaks. Nothing is
written when any file has a fault; --check only reports. The sheets keep their
one-row-a-line layout, each row's columns in the sheet's column order.
"""
import argparse
import collections
import json
import pathlib
import re
import sys

_COMMON = ["en", "kr", "jp", "fr", "it", "de", "es", "ru", "id", "pt", "ar", "cn", "tw",
           "th", "fi", "nl", "tr", "vi", "uk", "pl"]
# Column order of each sheet's rows, as the game reads them (src/foundation/*Data.h).
SHEETS = {
    "LocalizingZorbleCommonTextData": _COMMON,
    "LocalizingTextData": _COMMON,
    "LangAgeGate": ["en", "kr", "jp", "fr", "it", "de", "es", "ru", "id", "pt", "ar", "th",
                    "fi", "nl", "tr", "vi", "uk", "pl", "cn", "tw"],
}

PLACEHOLDER = re.compile(r"\[[A-Z_]+\]")
TAG = re.compile(r"</?[a-z]+(=[^>]*)?>")
BRACED = re.compile(r"\{\d+\}")


def marks(text):
    """What a translation must keep of its English, as a comparable value."""
    return (set(PLACEHOLDER.findall(text)),
            collections.Counter(TAG.findall(text)),
            set(BRACED.findall(text)),
            text.count("\n"))


def read_sheet(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def sheet_text(sheet, columns):
    rows = []
    for row in sheet["rows"]:
        ordered = {"key": row["key"]}
        for column in columns:
            if column in row:
                ordered[column] = row[column]
        rows.append("    " + json.dumps(ordered, ensure_ascii=False))
    return ("{\n"
            f'  "SheetName": {json.dumps(sheet.get("SheetName", ""), ensure_ascii=False)},\n'
            f'  "WorksheetName": {json.dumps(sheet.get("WorksheetName", ""), ensure_ascii=False)},\n'
            '  "rows": [\n' + ",\n".join(rows) + "\n  ]\n}\n")


def merge(folder, sheets_dir, check_only):
    faults = []
    sheets = {name: read_sheet(sheets_dir / f"{name}.json") for name in SHEETS}
    found = sorted(p for p in folder.glob("*.json"))
    merged = []
    for path in found:
        column = path.stem
        if column == "en" or column not in _COMMON:
            faults.append(f"{path.name}: not a translated column")
            continue
        try:
            with open(path, encoding="utf-8") as f:
                translation = json.load(f)
        except (OSError, json.JSONDecodeError) as e:
            faults.append(f"{path.name}: {e}")
            continue
        for name in sorted(set(translation) - set(SHEETS)):
            faults.append(f"{path.name}: no sheet is named {name}")
        for name, sheet in sheets.items():
            texts = translation.get(name, {})
            keys = {row["key"] for row in sheet["rows"]}
            for key in sorted(set(texts) - keys):
                faults.append(f"{path.name}: {name} has no key {key}")
            for row in sheet["rows"]:
                key = row["key"]
                text = texts.get(key)
                if not isinstance(text, str) or not text.strip():
                    faults.append(f"{path.name}: {name} {key} is missing or empty")
                    continue
                if marks(text) != marks(row["en"]):
                    faults.append(f"{path.name}: {name} {key} does not keep the English placeholders, "
                                  f"tags or line breaks: {text!r} against {row['en']!r}")
                    continue
                row[column] = text
        merged.append(column)
    for fault in faults:
        print(fault, file=sys.stderr)
    if faults:
        print(f"{len(faults)} faults; nothing written", file=sys.stderr)
        return 1
    for name, columns in SHEETS.items():
        empty = sorted({c for row in sheets[name]["rows"] for c in columns if not row.get(c)})
        if empty:
            print(f"{name}: columns still empty in some rows: {' '.join(empty)}")
    if check_only:
        print(f"checked: {' '.join(merged) or 'no column files'}")
        return 0
    for name, columns in SHEETS.items():
        path = sheets_dir / f"{name}.json"
        text = sheet_text(sheets[name], columns)
        if path.read_text(encoding="utf-8") != text:
            path.write_text(text, encoding="utf-8")
    print(f"merged: {' '.join(merged) or 'no column files'}")
    return 0


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", type=pathlib.Path, help="the folder of <column>.json files")
    parser.add_argument("--sheets", type=pathlib.Path,
                        default=pathlib.Path(__file__).resolve().parent.parent / "assets" / "TextSource")
    parser.add_argument("--check", action="store_true", help="report faults, write nothing")
    args = parser.parse_args()
    return merge(args.folder, args.sheets, args.check)


if __name__ == "__main__":
    sys.exit(main())
