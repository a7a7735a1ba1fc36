#!/usr/bin/python3
"""Builds the practice word lists resources/Corpora/<id>.txt from Debian packages.

Every list is in frequency order (most common first), because the position of an entry decides
which practice level draws it. Sources, licences and how each list is ordered are written to
resources/Corpora/README.md by this script. See tools/corpus_builder/README.md for the packages.

Usage: build_corpora.py [--extra-root DIR] [--out DIR] [--size N]
  --extra-root  a folder holding unpacked packages that are not installed (dpkg-deb -x)
"""

import argparse
import collections
import glob
import gzip
import html
import os
import re
import subprocess
import sys
import unicodedata

ROOT = "/"
EXTRA = "/tmp/corpsrc/x"


def path(p, extra=False):
    return os.path.join(EXTRA if extra else ROOT, p.lstrip("/"))


def read_text(p, encoding="utf-8"):
    opener = gzip.open if p.endswith(".gz") else open
    with opener(p, "rt", encoding=encoding, errors="replace") as f:
        return f.read()


def strip_markup(text):
    text = re.sub(r"(?is)<(script|style)\b.*?</\1>", " ", text)
    text = re.sub(r"(?s)<[^>]+>", " ", text)
    return html.unescape(text)


def write_list(out_dir, cid, header, entries):
    os.makedirs(out_dir, exist_ok=True)
    with open(os.path.join(out_dir, cid + ".txt"), "w", encoding="utf-8") as f:
        for line in header:
            f.write("# " + line + "\n")
        for e in entries:
            f.write(e + "\n")
    print(f"{cid}: {len(entries)} entries", file=sys.stderr)


# ---------------------------------------------------------------- English

def english(size):
    """SCOWL size classes (10 = most common) first, then WordNet gloss counts within a class."""
    counts = collections.Counter()
    for part in ("noun", "verb", "adj", "adv"):
        for line in open(path(f"/usr/share/wordnet/data.{part}"), encoding="latin-1"):
            if line.startswith("  ") or "|" not in line:
                continue
            gloss = line.split("|", 1)[1].lower()
            counts.update(re.findall(r"[a-z]+", gloss))
    # SemCor tag counts from cntlist.rev: sense_key count; adds weight to content words.
    for line in open(path("/usr/share/wordnet/cntlist.rev"), encoding="latin-1"):
        parts = line.split()
        if len(parts) == 3:
            lemma = parts[0].split("%")[0]
            if re.fullmatch(r"[a-z]+", lemma):
                counts[lemma] += int(parts[2])
    seen = set()
    out = []
    for level in ("10", "20", "35"):
        words = []
        for line in open(path(f"/usr/share/dict/scowl/english-words.{level}"), encoding="latin-1"):
            w = line.strip()
            if re.fullmatch(r"[a-z]{2,12}", w) and w not in seen:
                words.append(w)
                seen.add(w)
        # Within a class: most counted first; uncounted words by length, then alphabetically.
        words.sort(key=lambda w: (-counts.get(w, 0), len(w), w))
        out.extend(words)
    return out[:size]


# ---------------------------------------------------------------- Norwegian Bokmål

# Words of the English and technical text inside the Norwegian documents that happen to be
# spelled like Norwegian words.
NOT_NORWEGIAN = {"and", "is", "the", "of", "file", "org", "gnu", "http", "www", "com", "html",
                 "it", "on", "at", "be", "not", "no", "this", "with", "are", "by", "or", "an",
                 "all", "from", "you", "can", "use", "set", "user", "name", "see", "if", "as"}


def norwegian(size):
    """Counts in Norwegian Bokmål texts from Debian, kept when the word list knows the word."""
    known = set()
    # The word list is ISO 8859-1 text.
    for line in open(path("/usr/share/dict/bokmaal"), encoding="latin-1"):
        known.add(line.strip())
    counts = collections.Counter()
    texts = glob.glob(path("/usr/share/doc/debian-edu-doc-nb-no/*.html", True))
    for p in texts:
        counts.update(re.findall(r"[a-zæøå]+", strip_markup(read_text(p)).lower()))
    for p in glob.glob(path("/usr/share/man/nb/man*/*", True)):
        text = read_text(p)
        text = re.sub(r"\\f.|\\\(..|\\[-&e]|^\.[A-Za-z]+", " ", text, flags=re.M)
        counts.update(re.findall(r"[a-zæøå]+", text.lower()))
    words = [w for w, c in counts.items()
             if c >= 2 and w in known and w not in NOT_NORWEGIAN and 2 <= len(w) <= 12]
    words.sort(key=lambda w: (-counts[w], w))
    # Words the texts never use twice follow, shortest first, so the list is long enough.
    if len(words) < size:
        rest = sorted((w for w in known if re.fullmatch(r"[a-zæøå]{3,8}", w) and w not in words),
                      key=lambda w: (-counts.get(w, 0), len(w), w))
        words.extend(rest[: size - len(words)])
    return words[:size]


# ---------------------------------------------------------------- Korean

HANGUL = re.compile(r"[\uac00-\ud7a3]+")


def korean(size):
    """Counts in the Korean office-suite help, kept when the spelling dictionary has the word."""
    stems = set()
    for line in open(path("/usr/share/hunspell/ko.dic"), encoding="utf-8", errors="replace"):
        # The dictionary spells syllables as decomposed jamo.
        w = unicodedata.normalize("NFC", line.split("/")[0].strip())
        if HANGUL.fullmatch(w):
            stems.add(w)
    counts = collections.Counter()
    for p in glob.glob(path("/usr/share/libreoffice/help/ko/**/*.html", True), recursive=True):
        text = strip_markup(read_text(p))
        counts.update(HANGUL.findall(text))
    words = [w for w, c in counts.items() if w in stems and 2 <= len(w) <= 5]
    words.sort(key=lambda w: (-counts[w], w))
    return words[:size]


# ---------------------------------------------------------------- Japanese

KANA_LABELS = set("ぬふあうえおやゆよわほへたていすかんなにらせちとしはきくまのりれけむつさそひこみもねるめろ")

ROMAJI = {}


def _romaji_table():
    base = {
        "ア": "a", "イ": "i", "ウ": "u", "エ": "e", "オ": "o",
        "カ": "ka", "キ": "ki", "ク": "ku", "ケ": "ke", "コ": "ko",
        "サ": "sa", "シ": "shi", "ス": "su", "セ": "se", "ソ": "so",
        "タ": "ta", "チ": "chi", "ツ": "tsu", "テ": "te", "ト": "to",
        "ナ": "na", "ニ": "ni", "ヌ": "nu", "ネ": "ne", "ノ": "no",
        "ハ": "ha", "ヒ": "hi", "フ": "fu", "ヘ": "he", "ホ": "ho",
        "マ": "ma", "ミ": "mi", "ム": "mu", "メ": "me", "モ": "mo",
        "ヤ": "ya", "ユ": "yu", "ヨ": "yo",
        "ラ": "ra", "リ": "ri", "ル": "ru", "レ": "re", "ロ": "ro",
        "ワ": "wa", "ヲ": "wo",
        "ガ": "ga", "ギ": "gi", "グ": "gu", "ゲ": "ge", "ゴ": "go",
        "ザ": "za", "ジ": "ji", "ズ": "zu", "ゼ": "ze", "ゾ": "zo",
        "ダ": "da", "ヂ": "di", "ヅ": "du", "デ": "de", "ド": "do",
        "バ": "ba", "ビ": "bi", "ブ": "bu", "ベ": "be", "ボ": "bo",
        "パ": "pa", "ピ": "pi", "プ": "pu", "ペ": "pe", "ポ": "po",
    }
    ROMAJI.update(base)
    for k, r in (("キ", "ky"), ("ギ", "gy"), ("ニ", "ny"), ("ヒ", "hy"), ("ビ", "by"),
                 ("ピ", "py"), ("ミ", "my"), ("リ", "ry")):
        for small, v in (("ャ", "a"), ("ュ", "u"), ("ョ", "o")):
            ROMAJI[k + small] = r + v
    for k, r in (("シ", "sh"), ("チ", "ch"), ("ジ", "j")):
        for small, v in (("ャ", "a"), ("ュ", "u"), ("ョ", "o")):
            ROMAJI[k + small] = r + v


def to_romaji(katakana):
    """Wapuro romaji as typed into a romaji input method; None for anything unusual."""
    if not ROMAJI:
        _romaji_table()
    out = []
    i = 0
    double_next = False
    while i < len(katakana):
        two = katakana[i:i + 2]
        one = katakana[i]
        if one == "ッ":
            double_next = True
            i += 1
            continue
        if one == "ン":
            nxt = katakana[i + 1:i + 2]
            # Before a vowel, y or n the input method needs "nn"; at the end "n" is enough.
            out.append("nn" if nxt and nxt in "アイウエオヤユヨナニヌネノン" else "n")
            i += 1
            continue
        if two in ROMAJI:
            syl, i = ROMAJI[two], i + 2
        elif one in ROMAJI:
            syl, i = ROMAJI[one], i + 1
        else:
            return None
        if double_next:
            if syl[0] in "aiueon":
                return None
            syl = ("t" if syl.startswith("ch") else syl[0]) + syl
            double_next = False
        out.append(syl)
    if double_next:
        return None
    return "".join(out)


def to_hiragana(katakana):
    return "".join(chr(ord(c) - 0x60) if "ァ" <= c <= "ヶ" else c for c in katakana)


def ipadic_entries():
    """(cost, surface, reading) of common-word dictionary entries, base forms only."""
    keep = {
        "Noun.csv": None, "Noun.verbal.csv": None, "Noun.adjv.csv": None,
        "Noun.adverbal.csv": None, "Adj.csv": "基本形", "Verb.csv": "基本形",
        "Adverb.csv": None,
    }
    for name, form in keep.items():
        p = path("/usr/share/mecab/dic/ipadic/" + name)
        for line in open(p, encoding="euc-jp", errors="replace"):
            f = line.rstrip("\n").split(",")
            if len(f) < 12:
                continue
            surface, cost, conj, reading = f[0], int(f[3]), f[9], f[11]
            if form and conj != form:
                continue
            yield cost, surface, reading


def japanese_counts():
    """Base-form counts of the Japanese office-suite help, split into words by MeCab."""
    texts = []
    for p in glob.glob(path("/usr/share/libreoffice/help/ja/**/*.html", True), recursive=True):
        texts.append(strip_markup(read_text(p)))
    parsed = subprocess.run(["mecab"], input="\n".join(texts), capture_output=True, text=True,
                            check=True).stdout
    counts = collections.Counter()
    readings = collections.defaultdict(collections.Counter)
    for line in parsed.split("\n"):
        if "\t" not in line:
            continue
        surface, features = line.split("\t", 1)
        f = features.split(",")
        base = f[6] if len(f) > 6 and f[6] != "*" else surface
        counts[base] += 1
        if surface == base and len(f) > 7:
            readings[base][f[7]] += 1
    return counts, readings


def japanese(size):
    best_reading = {}
    for cost, surface, reading in ipadic_entries():
        if surface not in best_reading or cost < best_reading[surface][0]:
            best_reading[surface] = (cost, reading)
    counts, used_readings = japanese_counts()
    # Where the texts read a word, their most common reading wins (値 is "atai" there).
    for surface, seen in used_readings.items():
        if surface in best_reading:
            best_reading[surface] = (best_reading[surface][0], seen.most_common(1)[0][0])
    # Words the texts use, most used first; then the rest by dictionary cost (lower is commoner).
    ordered = sorted(best_reading.items(),
                     key=lambda kv: (-counts.get(kv[0], 0), kv[1][0], kv[0]))

    romaji, kana = [], []
    seen_kana = set()
    for surface, (cost, reading) in ordered:
        if not re.fullmatch(r"[\u3041-\u309f\u30a0-\u30ff\u4e00-\u9fff々]{1,6}", surface):
            continue
        if re.fullmatch(r"[\u30a0-\u30ff]+", surface):
            continue  # loanwords in katakana
        r = to_romaji(reading)
        # A lone kanji has too many readings to show one as the thing to type.
        lone_kanji = len(surface) == 1 and not re.fullmatch(r"[\u3041-\u309f]", surface)
        if r and not lone_kanji and 2 <= len(r) <= 12 and len(romaji) < size:
            romaji.append(f"{surface}|{r}")
        h = to_hiragana(reading)
        if 2 <= len(h) <= 6 and all(c in KANA_LABELS for c in h) and h not in seen_kana:
            seen_kana.add(h)
            if len(kana) < size:
                kana.append(h)
    return kana, romaji


# ---------------------------------------------------------------- Chinese

def chinese(size):
    """Words of the Luna Pinyin dictionary by the weight of the Rime essay, in simplified form."""
    weight = {}
    for line in open(path("/usr/share/rime-data/essay.txt"), encoding="utf-8"):
        parts = line.rstrip("\n").split("\t")
        if len(parts) == 2 and parts[1].isdigit():
            weight[parts[0]] = int(parts[1])
    rows = []
    char_pct = {}
    body = False
    for line in open(path("/usr/share/rime-data/luna_pinyin.dict.yaml"), encoding="utf-8"):
        if line.startswith("..."):
            body = True
            continue
        if not body or line.startswith("#"):
            continue
        parts = line.rstrip("\n").split("\t")
        if len(parts) < 2:
            continue
        word, code = parts[0], parts[1]
        pct = 100.0
        if len(parts) > 2 and parts[2].endswith("%"):
            try:
                pct = float(parts[2][:-1])
            except ValueError:
                pass
        if len(word) == 1:
            char_pct[(word, code)] = pct
        rows.append((word, code, pct))

    # A word listed with several readings takes the one whose syllables its characters most
    # often have (什麼 is "shen me", not "she me").
    def score(word, syllables, pct):
        total = pct
        for ch, syl in zip(word, syllables):
            total += char_pct.get((ch, syl), 50.0)
        return total

    readings = {}
    for word, code, pct in rows:
        if not re.fullmatch(r"[\u4e00-\u9fff]{2,4}", word) or word not in weight:
            continue
        syllables = code.split()
        if len(syllables) != len(word) or not all(re.fullmatch(r"[a-z]+", x) for x in syllables):
            continue
        value = score(word, syllables, pct)
        prev = readings.get(word)
        if prev is None or value > prev[1]:
            readings[word] = ("".join(syllables), value)
    ordered = sorted(readings, key=lambda w: (-weight[w], w))[: size * 2]
    simplified = subprocess.run(["opencc", "-c", "t2s.json"], input="\n".join(ordered),
                                capture_output=True, text=True, check=True).stdout.split("\n")
    out, seen = [], set()
    for trad, simp in zip(ordered, simplified):
        simp = simp.strip()
        if len(simp) != len(trad) or simp in seen:
            continue
        seen.add(simp)
        reading = readings[trad][0]
        if len(reading) <= 16:
            out.append(f"{simp}|{reading}")
    return out[:size]


# ---------------------------------------------------------------- main

def main():
    global EXTRA
    ap = argparse.ArgumentParser()
    ap.add_argument("--extra-root", default=EXTRA)
    ap.add_argument("--out", default=os.path.join(os.path.dirname(__file__), "../../resources/Corpora"))
    ap.add_argument("--size", type=int, default=5000)
    args = ap.parse_args()
    EXTRA = args.extra_root
    out = os.path.normpath(args.out)

    write_list(out, "en", ["English words, most common first.",
                           "Built by tools/corpus_builder from SCOWL and WordNet; see README.md."],
               english(args.size))
    write_list(out, "nb", ["Norwegian Bokmål words, most common first.",
                           "Built by tools/corpus_builder from Debian Edu and manual-page texts "
                           "checked against the Norwegian word list; see README.md."],
               norwegian(args.size))
    write_list(out, "ko", ["Korean words, most common first.",
                           "Built by tools/corpus_builder from the Korean office-suite help "
                           "checked against the Korean spelling dictionary; see README.md."],
               korean(args.size))
    kana, romaji = japanese(args.size)
    write_list(out, "ja-kana", ["Japanese words in the kana printed on JIS keys, most common first.",
                                "Built by tools/corpus_builder from the IPA dictionary; see README.md."],
               kana)
    write_list(out, "ja-romaji", ["Japanese words with their romaji, most common first.",
                                  "Built by tools/corpus_builder from the IPA dictionary; see README.md."],
               romaji)
    write_list(out, "zh-hanzi", ["Chinese words with their pinyin, most common first.",
                                 "Built by tools/corpus_builder from Rime Luna Pinyin and the Rime "
                                 "essay, simplified with OpenCC; see README.md."],
               chinese(args.size))


if __name__ == "__main__":
    main()
