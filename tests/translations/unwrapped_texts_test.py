#!/usr/bin/env python3
"""No Polish text in the code escapes the translation.

Reads every .cpp/.h under app, workspace, cli, engine and entry and fails on a string literal
with Polish letters or words that is neither an argument of a translation call (TR_TEXT, tr,
QT_TR_NOOP, QT_TRANSLATE_NOOP, translate) nor listed in unwrapped_allowed.txt, the texts that
stay Polish on purpose (file formats, contracts other tools parse), each with its reason.
Comments do not count. Adjacent literals are one text. An allowed text no longer in the code
fails too, so the list does not outgrow the code.
Usage: unwrapped_texts_test.py SOURCE_DIR
"""
import pathlib
import re
import sys

TRANSLATION_CALLS = {"TR_TEXT", "tr", "QT_TR_NOOP", "QT_TRANSLATE_NOOP", "QT_TRANSLATE_NOOP3",
                     "translate"}
# Polish letters, or a word only Polish prose uses (texts like "Wynik dotyczy poprzednich danych"
# have no letter of their own).
POLISH_LETTER = re.compile("[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]")
POLISH = re.compile(r"[ąćęłńóśźżĄĆĘŁŃÓŚŹŻ]|\b(?:nie|jest|lub|dla|oraz|przy|liczba|macierz\w*|"
                    r"wynik\w*|krok\w*|wiersz\w*|kolumn\w*|plik\w*|oblicz\w*|dane|danych)\b",
                    re.IGNORECASE)
FOLDERS = ["app", "workspace", "cli", "engine", "entry"]


def literals(code):
    """Yields (line, text, call) for each run of adjacent string literals outside comments;
    call is the name before the innermost open parenthesis around it, or None."""
    calls = []  # one entry per open parenthesis: the identifier just before it
    i, line, n = 0, 1, len(code)
    run, run_line, last_end = None, 0, -1
    while i < n:
        c = code[i]
        if code.startswith("//", i):
            end = code.find("\n", i)
            i = n if end < 0 else end
            continue
        if code.startswith("/*", i):
            end = code.find("*/", i + 2)
            end = n if end < 0 else end + 2
            line += code.count("\n", i, end)
            i = end
            continue
        raw = re.match(r'(?:u8|u|U|L)?R"([^(\s]*)\(', code[i:i + 40])
        plain = re.match(r'(?:u8|u|U|L)?"', code[i:i + 3])
        if c == "'" and not re.match(r"[0-9A-Za-z]", code[i - 1] if i else " "):
            end = i + 1
            while end < n and code[end] != "'":
                end += 2 if code[end] == "\\" else 1
            i = end + 1
            continue
        if raw or plain:
            if raw:
                close = ")" + raw.group(1) + '"'
                start = i + raw.end()
                end = code.find(close, start)
                text, after = code[start:end], end + len(close)
            else:
                start = i + plain.end()
                end = start
                while end < n and code[end] != '"':
                    end += 2 if code[end] == "\\" else 1
                text, after = code[start:end], end + 1
            between = code[last_end:i] if last_end >= 0 else "x"
            if run is not None and between.strip() == "":
                run += text
            else:
                if run is not None:
                    yield run_line, run, run_call
                run, run_line = text, line
                run_call = calls[-1] if calls else None
            line += code.count("\n", i, after)
            last_end = i = after
            continue
        if c == "(":
            name = re.search(r"([A-Za-z_][A-Za-z_0-9]*)\s*$", code[max(0, i - 60):i])
            calls.append(name.group(1) if name else None)
        elif c == ")" and calls:
            calls.pop()
        elif c == "\n":
            line += 1
        i += 1
    if run is not None:
        yield run_line, run, run_call


def polish(text):
    # One bare word is an object name or a key, not something a user reads.
    if re.fullmatch(r"[A-Za-z_][A-Za-z_0-9]*", text):
        return POLISH_LETTER.search(text) is not None
    return POLISH.search(text) is not None


def unwrapped(code):
    return [(line, text) for line, text, call in literals(code)
            if polish(text) and call not in TRANSLATION_CALLS]


def self_check():
    """The scanner itself tells wrapped from unwrapped texts, or every later pass is vacuous."""
    cases = [
        ('f(tr("Otwórz"));', []),
        ('x = "Otwórz plik";', [(1, "Otwórz plik")]),
        ('auto s = Tr(TR_TEXT("Tabulon", "Wynik dotyczy "\n "poprzednich"));', []),
        ('Box("Nie można " \n "otworzyć");', [(1, "Nie można otworzyć")]),
        ('// "Zażółć" in a comment\n/* "gęślą" */ int a;', []),
        ('tr(Join("Błąd"));', [(1, "Błąd")]),
        ('QCoreApplication::translate("TForm1", "Mnożenie");', []),
        ('char c = \'"\'; s = "Łódź";', [(1, "Łódź")]),
        ('s = R"(Krok "ż")";', [(1, 'Krok "ż"')]),
        ('s = "a\\"ó";\nt = "ę";', [(1, 'a\\"ó'), (2, "ę")]),
        ('hint = "Wynik dotyczy poprzednich danych";', [(1, "Wynik dotyczy poprzednich danych")]),
        ('setObjectName("MacierzA1"); key = "Dokl";', []),
        ('path = "/usr/share/tabulon"; font = "DejaVu Sans";', []),
    ]
    wrong = []
    for code, expected in cases:
        found = unwrapped(code)
        if found != expected:
            wrong.append(f"scanner: {code!r} gave {found}, expected {expected}")
    return wrong


def allowed_texts(path):
    """path -> {text: reason}; a line is: path<TAB>text<TAB>reason (text as in the code)."""
    allowed = {}
    for number, row in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        if not row.strip() or row.startswith("#"):
            continue
        parts = row.split("\t")
        if len(parts) != 3 or not parts[2].strip():
            sys.exit(f"{path.name}:{number}: expected path<TAB>text<TAB>reason")
        allowed.setdefault(parts[0], {})[parts[1]] = parts[2]
    return allowed


def main():
    source_dir = pathlib.Path(sys.argv[1])
    allowed = allowed_texts(pathlib.Path(__file__).with_name("unwrapped_allowed.txt"))
    failures = self_check()
    used = set()
    files = 0
    for folder in FOLDERS:
        for path in sorted((source_dir / folder).rglob("*")):
            if path.suffix not in (".cpp", ".h"):
                continue
            files += 1
            name = path.relative_to(source_dir).as_posix()
            for line, text in unwrapped(path.read_text(encoding="utf-8")):
                if text in allowed.get(name, {}):
                    used.add((name, text))
                else:
                    failures.append(f"{name}:{line}: Polish text outside a translation call: "
                                    f"{text[:70]!r}")
    for name, texts in allowed.items():
        for text in texts:
            if (name, text) not in used:
                failures.append(f"unwrapped_allowed.txt: {name}: {text[:60]!r} is no longer in "
                                "the code")
    if files < 50:
        failures.append(f"only {files} source files read: wrong source folder?")
    for failure in failures:
        print("FAIL:", failure)
    print(f"{files} files checked")
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
