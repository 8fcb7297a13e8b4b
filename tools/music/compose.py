#!/usr/bin/python3
"""Composes Kairon's music and writes it as eight-channel tracker modules (assets/music/*.mod).

Why modules: eight channels of a minute and a half hold in about 40 KB (the same as Ogg Vorbis
is over a megabyte), libxmp (Debian's libxmp) plays them, and the loop is exact: the last row
jumps back to the first section after the intro, on a row boundary, so there is no seam.

Each track has form: an intro heard once, then sections A, B, a bridge and A and B again with
more going on, every section four-bar phrases whose last bar ends in a drum fill (a bigger one
where a section ends). Parts are written bar by bar from the section's chords, groove and
motif, and `check_form` refuses a track in which any part plays one bar more than four times
in a row, or whose loop is shorter than 90 s.

Plain python3, no third-party module; the same script always writes the same bytes (every
random choice comes from one seeded generator per track). Run from the repository's root:
    python3 tools/music/compose.py
"""
import math
import os
import random
import struct

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "music")
CHANNELS = 8
ROWS = 64  # a pattern: four bars of sixteen rows (sixteenth notes at speed 6)
MIN_LOOP_SECONDS = 90

# Amiga periods, octaves 1..3 (C-1 is index 0); C-2 (428) plays a sample at 8363 Hz.
PERIODS = [856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
           428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
           214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113]


def cycle(fn, n):
    return [max(-128, min(127, int(round(fn(i / n) * 110)))) for i in range(n)]


def clamp8(d):
    return [max(-128, min(127, int(v))) for v in d]


def samples():
    """The instruments: (name, 8-bit data, volume 0..64, loop start, loop length) in bytes."""
    rng = random.Random(7)
    # One cycle of 32 bytes sounds C at C-2 (8363 / 32 = 261 Hz): looped, they sustain.
    lead = cycle(lambda t: (1.0 if t < 0.5 else -1.0) * 0.45 + math.sin(2 * math.pi * t) * 0.45
                 + math.sin(6 * math.pi * t) * 0.1, 32)
    bass = cycle(lambda t: (4 * t - 1 if t < 0.5 else 3 - 4 * t) * 0.8 + math.sin(4 * math.pi * t) * 0.2, 32)
    pad = cycle(lambda t: math.sin(2 * math.pi * t) * 0.7 + math.sin(6 * math.pi * t) * 0.3, 32)
    kick, phase = [], 0.0
    for i in range(1400):  # a sine falling from 170 Hz to 50 Hz, dying away
        phase += 2 * math.pi * (50 + 120 * math.exp(-i / 250)) / 8363
        kick.append(127 * math.exp(-i / 420) * math.sin(phase))
    snare = [(rng.random() * 2 - 1) * 120 * math.exp(-i / 380) * 0.8 + 40 * math.exp(-i / 200) * math.sin(i * 0.19) for i in range(1600)]
    hat = [(rng.random() * 2 - 1) * 100 * math.exp(-i / 90) for i in range(500)]
    # An open hat: the noise high-passed by a first difference, ringing longer.
    raw = [rng.random() * 2 - 1 for _ in range(2400)]
    ohat = [(raw[i] - raw[i - 1]) * 60 * math.exp(-i / 700) for i in range(1, 2400)]
    tom, phase = [], 0.0
    for i in range(2600):  # a pitched drum for fills: 140 Hz at C-2, bending down a little
        phase += 2 * math.pi * (140 * (1 + 0.4 * math.exp(-i / 300))) / 8363
        tom.append(120 * math.exp(-i / 700) * (math.sin(phase) * 0.85 + (rng.random() * 2 - 1) * 0.15 * math.exp(-i / 80)))
    crash = []
    lp = 0.0
    for i in range(7000):  # a cymbal: bright noise, a long fall
        n = rng.random() * 2 - 1
        lp = lp * 0.3 + n * 0.7
        crash.append((n - lp) * 140 * math.exp(-i / 2400))
    pluck = []  # a short plucked tone for arpeggios: C at C-2, its harmonics dying first
    for i in range(2200):
        t = i / 8363
        pluck.append(115 * math.exp(-i / 600) * (math.sin(2 * math.pi * 261.6 * t) * 0.7
                                                  + math.sin(4 * math.pi * 261.6 * t) * 0.3 * math.exp(-i / 200)))
    return [
        ("lead", lead, 40, 0, 32),
        ("bass", bass, 56, 0, 32),
        ("pad", pad, 26, 0, 32),
        ("kick", clamp8(kick), 64, 0, 0),
        ("snare", clamp8(snare), 44, 0, 0),
        ("hat", clamp8(hat), 30, 0, 0),
        ("open hat", clamp8(ohat), 30, 0, 0),
        ("tom", clamp8(tom), 56, 0, 0),
        ("crash", clamp8(crash), 40, 0, 0),
        ("pluck", clamp8(pluck), 40, 0, 0),
    ]


LEAD, BASS, PAD, KICK, SNARE, HAT, OHAT, TOM, CRASH, PLUCK = range(1, 11)
CH_LEAD, CH_BASS, CH_KICK, CH_SNARE, CH_HAT, CH_PAD1, CH_PAD2, CH_ARP = range(8)
SCALES = {"minor": [0, 2, 3, 5, 7, 8, 10], "major": [0, 2, 4, 5, 7, 9, 11],
          "dorian": [0, 2, 3, 5, 7, 9, 10], "mixolydian": [0, 2, 4, 5, 7, 9, 10]}
EMPTY = (0, None, 0, 0)


def encode(c):
    sample, note, effect, param = c
    period = PERIODS[note] if note is not None else 0
    return bytes([(sample & 0xF0) | (period >> 8), period & 0xFF, ((sample & 0x0F) << 4) | effect, param])


class Song:
    """Bars of cells, channel by channel, in playing order."""

    def __init__(self, rng, root, scale, gain):
        self.rng = rng
        self.root = root
        self.steps = SCALES[scale]
        self.gain = gain
        self.bars = []  # each: [CHANNELS][16] cells

    def degree(self, d, octave):  # a scale degree as a period index, within 0..35
        o, k = divmod(d, 7)
        n = self.root + 12 * (octave + o) + self.steps[k]
        while n > 35:
            n -= 12
        while n < 0:
            n += 12
        return n

    def note(self, sample, d, octave, vol):
        return (sample, self.degree(d, octave), 0xC, max(1, min(64, int(round(vol * self.gain)))))

    def hit(self, sample, pitch, vol):
        return (sample, pitch, 0xC, max(1, min(64, int(round(vol * self.gain)))))


def new_bar():
    return [[EMPTY] * 16 for _ in range(CHANNELS)]


# Grooves: (kick rows, snare rows, hat rows, open-hat rows) in a bar of sixteen.
GROOVES = {
    "calm": ([0], [8], [2, 6, 10, 14], []),
    "calm2": ([0, 10], [8], [2, 6, 10, 14], [14]),
    "steady": ([0, 8], [4, 12], [0, 2, 4, 6, 8, 10, 12, 14], [14]),
    "steady2": ([0, 7, 8], [4, 12], [0, 2, 4, 6, 8, 10, 12, 14], [6]),
    "drive": ([0, 6, 8, 14], [4, 12], list(range(16)), [10]),
    "drive2": ([0, 3, 8, 10], [4, 12, 15], list(range(16)), [6, 14]),
    "half": ([0, 11], [8], [0, 4, 8, 12], []),
}

# Fills over the last beats of a phrase: (row, sample, pitch offset, volume).
FILLS = [
    [(12, SNARE, 0, 40), (13, SNARE, 0, 30), (14, SNARE, 0, 46), (15, SNARE, 0, 54)],
    [(8, TOM, 7, 50), (10, TOM, 5, 50), (12, TOM, 2, 54), (14, TOM, 0, 58)],
    [(10, SNARE, 0, 36), (11, SNARE, 0, 40), (12, TOM, 5, 50), (13, TOM, 5, 44), (14, TOM, 0, 56), (15, TOM, 0, 50)],
    [(12, TOM, 9, 44), (13, TOM, 7, 46), (14, TOM, 4, 50), (15, TOM, 0, 58)],
    [(4, SNARE, 0, 30), (6, SNARE, 0, 34), (8, SNARE, 0, 38), (10, SNARE, 0, 44), (12, SNARE, 0, 50),
     (13, SNARE, 0, 40), (14, SNARE, 0, 56), (15, SNARE, 0, 60)],
]


def drums(song, bar, groove, energy, phrase_bar, section_end, first_of_section, soft):
    """One bar of drums: the groove, varied in its second and third bars, a fill in its fourth."""
    rng = song.rng
    kicks, snares, hats, opens = GROOVES[groove]
    kicks, snares, hats, opens = list(kicks), list(snares), list(hats), list(opens)
    if phrase_bar == 1:
        kicks.append(10 if 10 not in kicks else 3)
    if phrase_bar == 2:
        kicks.append(14 if 14 not in kicks else 11)
        snares.append(15 if energy > 0 else 14)  # a pick-up into the next bar
        if energy > 0 and rng.random() < 0.5:
            snares.append(7)
    fill = FILLS[rng.randrange(len(FILLS))] if phrase_bar == 3 else []
    if section_end and phrase_bar == 3:
        fill = FILLS[4] if energy >= 1 else FILLS[1]
    fill_from = min((r for r, *_ in fill), default=16)
    scale = 0.6 if soft else 1.0
    for r in kicks:
        if r < fill_from or r == 0:
            bar[CH_KICK][r] = song.hit(KICK, 12, (64 if r in (0, 8) else 50) * scale)
    for r in snares:
        if r < fill_from:
            ghost = r not in (4, 8, 12)
            bar[CH_SNARE][r] = song.hit(SNARE, 12, (26 if ghost else 52) * scale)
    for r, sample, pitch, vol in fill:
        ch = CH_SNARE if sample == SNARE else CH_KICK
        bar[ch][r] = song.hit(sample, 12 + pitch, vol * scale)
    if phrase_bar == 1:
        hats.append(15 if 15 not in hats else 13)
        opens = opens[:1]
    for r in sorted(set(hats)):
        if r >= fill_from and r % 4:
            continue
        # The accents lean a little differently bar to bar, as a drummer's would.
        accent = (26 if r % 4 == 2 else 18) + (3 if (r // 4 + phrase_bar) % 2 else 0)
        if energy >= 2 and r % 2:
            accent = 12 + rng.randrange(6)
        bar[CH_HAT][r] = song.hit(OHAT if r in opens else HAT, 24, accent * scale * 1.1)
    if first_of_section:
        bar[CH_HAT][0] = song.hit(CRASH, 24, 44 * scale)


BASS_RHYTHMS = {
    "calm": [(0, 0, 56), (8, 4, 44)],
    "calm2": [(0, 0, 56), (6, 0, 36), (8, 4, 44), (12, 7, 40)],
    "steady": [(0, 0, 56), (3, 0, 34), (6, 7, 44), (8, 0, 52), (11, 4, 38), (14, 7, 40)],
    "steady2": [(0, 0, 56), (2, 7, 36), (4, 0, 46), (8, 0, 52), (10, 4, 40), (12, 7, 44), (14, 0, 40)],
    "drive": [(r, 0 if r % 8 < 6 else 7, 54 if r % 4 == 0 else 40) for r in range(0, 16, 2)],
    "drive2": [(0, 0, 58), (2, 0, 40), (3, 7, 40), (6, 0, 50), (8, 4, 52), (10, 4, 40), (11, 7, 42), (14, 9, 44)],
    "half": [(0, 0, 56), (11, 4, 40)],
}


def bass(song, bar, rhythm, chord, next_chord, phrase_bar):
    """The chord's root and its chord tones in the section's rhythm; a walk up into the next
    chord at a phrase's end."""
    steps = BASS_RHYTHMS[rhythm]
    for r, semis, vol in steps:
        if phrase_bar == 3 and r >= 12:
            continue
        d = chord + {0: 0, 4: 2, 7: 4, 9: 5}[semis]
        bar[CH_BASS][r] = song.note(BASS, d, 0 if semis != 9 else 0, vol)
    if phrase_bar == 3:  # approach the next chord by step from below
        for i, r in enumerate((12, 14)):
            bar[CH_BASS][r] = song.note(BASS, next_chord - 2 + i, 0, 44 + 4 * i)


def pad(song, bar, chord, level, phrase_bar):
    """Two held voices: the chord's third and fifth, moving to other tones mid-bar now and then."""
    if level <= 0:
        return
    bar[CH_PAD1][0] = song.note(PAD, chord + 2, 1, 40 * level)
    bar[CH_PAD2][0] = song.note(PAD, chord + 4, 1, 34 * level)
    if phrase_bar % 2 == 1:
        bar[CH_PAD2][8] = song.note(PAD, chord + 5 if phrase_bar == 1 else chord + 3, 1, 30 * level)


def arpeggio(song, bar, chord, shape, octave, level):
    """Sixteenth-note plucks over the chord's tones in the section's shape."""
    for r in range(16):
        if r % 2 and level < 1:
            continue
        d = chord + shape[r % len(shape)]
        bar[CH_ARP][r] = song.note(PLUCK, d, octave, (34 if r % 4 == 0 else 24) * level)


def make_motif(rng, length=8):
    """A melodic cell: (row, scale step over the chord's root or None for a rest, length)."""
    rows = sorted(rng.sample(range(0, 16, 2), 4) + [0])
    rows = sorted(set(rows))
    steps = []
    prev = rng.choice([0, 2, 4])
    for _ in rows:
        prev = max(-1, min(7, prev + rng.choice([-2, -1, 1, 2, 3, -3])))
        steps.append(prev)
    return list(zip(rows, steps))


def lead(song, bar, motif, chord, octave, phrase_bar, variation, level):
    """The motif over the chord: stated, answered (its contour turned), restated higher, and
    closed on a long chord tone."""
    if level <= 0:
        return
    rng = song.rng
    cells = list(motif)
    if phrase_bar == 1:  # the answer: the contour mirrored
        cells = [(r, 4 - s) for r, s in cells]
    elif phrase_bar == 2:
        cells = [(r, s + 2) for r, s in cells]
    elif phrase_bar == 3:  # the cadence: two notes, then hold a chord tone
        cells = [(0, cells[0][1]), (4, cells[-1][1]), (8, 0 if variation % 2 == 0 else 4)]
    for r, s in cells:
        if variation and rng.random() < 0.2 and r + 1 < 16:  # a passing note, now and then
            bar[CH_LEAD][r + 1] = song.note(LEAD, chord + s + 1, octave, 30 * level)
        bar[CH_LEAD][r] = song.note(LEAD, chord + s, octave, (46 if r % 4 == 0 else 36) * level)
    if variation >= 2:  # a vibrato on the held note, only in the later rounds
        last = max(r for r, _ in cells)
        if last + 2 < 16 and bar[CH_LEAD][last + 2] == EMPTY:
            bar[CH_LEAD][last + 2] = (0, None, 0x4, 0x46)


def section(song, chords, bars, groove, bass_rhythm, motif, lead_octave, variation, pad_level,
            arp, lead_level=1.0, energy=1, soft=False):
    """A section of whole phrases (four bars each), its chords one a bar."""
    for b in range(bars):
        bar = new_bar()
        chord = chords[b % len(chords)]
        next_chord = chords[(b + 1) % len(chords)]
        phrase_bar = b % 4
        drums(song, bar, groove, energy, phrase_bar, b == bars - 1, b == 0, soft)
        bass(song, bar, bass_rhythm, chord, next_chord, phrase_bar)
        pad(song, bar, chord, pad_level, phrase_bar)
        if arp:
            shape, octave, level = arp
            arpeggio(song, bar, chord, shape if b % 8 < 4 else shape[::-1], octave, level)
        lead(song, bar, motif, chord, lead_octave + (1 if variation >= 2 and b % 8 >= 4 else 0),
             phrase_bar, variation + (b // 4), lead_level)
        song.bars.append(bar)


def compose(track):
    """A whole track: its sections in order; the loop returns to the one after the intro."""
    rng = random.Random(track["seed"])
    song = Song(rng, track["root"], track["scale"], track.get("gain", 1.0))
    prog = track["progressions"]
    motif_a, motif_b, motif_c = make_motif(rng), make_motif(rng), make_motif(rng)
    e = track["energy"]
    g = track["grooves"]  # per section: intro, A, B, bridge
    arp = track.get("arp")
    # The intro: the chords of A, the drums and bass only, then the pad.
    section(song, prog["A"], 4, g["intro"], g["bass_intro"], motif_a, 1, 0, 0.8, None, 0, e, True)
    intro_bars = len(song.bars)
    rounds = track.get("rounds", 1)
    for rnd in range(rounds + 1):
        v = rnd * 2
        a_arp = arp if (arp and (rnd > 0 or track.get("arp_early"))) else None
        section(song, prog["A"], 8, g["A"], g["bass_A"], motif_a, 1, v, 0.7, a_arp, 1.0, e)
        section(song, prog["B"], 8, g["B"], g["bass_B"], motif_b, 1, v + 1, 0.9, arp if rnd > 0 else None, 1.0, e)
        if rnd < rounds or track.get("bridge_last", True):
            section(song, prog["C"], 8, g["bridge"], g["bass_bridge"], motif_c, 1, v, 1.0, None, 0.8, max(0, e - 1))
    if track.get("coda"):  # A once more, everything playing, before the loop goes round
        section(song, prog["A"], 8, g["B"], g["bass_A"], motif_a, 1, 2 * rounds + 1, 1.0, arp, 1.0, e)
    bars = song.bars
    # Whole patterns: pad to a multiple of four bars (every section above is already one).
    assert len(bars) % 4 == 0
    pats = []
    for p in range(len(bars) // 4):
        rows = []
        for b in bars[p * 4:(p + 1) * 4]:
            for r in range(16):
                rows.append([b[ch][r] for ch in range(CHANNELS)])
        pats.append(rows)
    # The tempo, on the first row of the first pattern; the loop's jump on the last row.
    pats[0][0] = set_free(pats[0][0], (0, None, 0xF, track["bpm"]))
    pats[-1][63] = set_free(pats[-1][63], (0, None, 0xB, intro_bars // 4))
    return pats, bars, intro_bars


def set_free(row, cell):
    """Puts an effect-only cell on a channel that plays nothing on that row."""
    row = list(row)
    for ch in (CH_ARP, CH_PAD2, CH_PAD1, CH_HAT, CH_LEAD):
        if row[ch] == EMPTY:
            row[ch] = cell
            return row
    row[CH_PAD2] = cell
    return row


def check_form(name, bars, intro_bars, bpm):
    """Refuses a track whose parts repeat a bar more than four times running, or whose loop
    is under 90 s. A silent bar of a part is not counted as one it plays."""
    for ch in range(CHANNELS):
        run, prev = 0, None
        for i, b in enumerate(bars):
            cells = tuple(b[ch])
            if all(c == EMPTY for c in cells):
                run, prev = 0, None
                continue
            run = run + 1 if cells == prev else 1
            prev = cells
            if run > 4:
                raise SystemExit(f"{name}: channel {ch} repeats bar {i - 4} {run} times")
    seconds = len(bars) * 16 * 6 * 2.5 / bpm
    body = (len(bars) - intro_bars) * 16 * 6 * 2.5 / bpm
    if body < MIN_LOOP_SECONDS:  # what repeats, the intro apart, lasts a minute and a half
        raise SystemExit(f"{name}: {body:.1f} s before it loops")
    return seconds, body


def write_mod(path, title, pats, insts):
    head = title.encode("ascii")[:20].ljust(20, b"\0")
    body = b""
    for i in range(31):
        if i < len(insts):
            name, data, vol, ls, ll = insts[i]
            if len(data) % 2:
                data = data + [0]
            body += name.encode("ascii").ljust(22, b"\0")
            body += struct.pack(">HBBHH", len(data) // 2, 0, vol, ls // 2, max(1, ll // 2))
        else:
            body += b"\0" * 22 + struct.pack(">HBBHH", 0, 0, 0, 0, 1)
    order = bytes(range(len(pats))).ljust(128, b"\0")
    data = b"".join(b"".join(encode(c) for row in p for c in row) for p in pats)
    out = head + body + bytes([len(pats), 127]) + order + b"8CHN" + data
    for inst in insts:
        d = inst[1] + ([0] if len(inst[1]) % 2 else [])
        out += bytes((v + 256) % 256 for v in d)
    with open(path, "wb") as f:
        f.write(out)


# Chords are scale degrees (0 the tonic), one a bar; each section's list is a four-bar phrase
# or two.
def grooves(intro, a, b, bridge, bi, ba, bb, bbr):
    return {"intro": intro, "A": a, "B": b, "bridge": bridge,
            "bass_intro": bi, "bass_A": ba, "bass_B": bb, "bass_bridge": bbr}


TRACKS = {
    "title": {"seed": 11, "root": 9, "scale": "dorian", "bpm": 96, "energy": 0, "gain": 1.0,
              "progressions": {"A": [0, 5, 3, 4, 0, 5, 6, 4], "B": [3, 4, 0, 5, 3, 4, 1, 4], "C": [5, 6, 3, 4]},
              "grooves": grooves("calm", "calm", "calm2", "half", "calm", "calm", "calm2", "calm"),
              "rounds": 1},
    "story": {"seed": 23, "root": 7, "scale": "major", "bpm": 124, "energy": 1, "gain": 1.0,
              "progressions": {"A": [0, 4, 5, 3, 0, 4, 3, 4], "B": [5, 3, 0, 4, 5, 3, 1, 4], "C": [3, 4, 2, 5, 3, 4, 1, 4]},
              "grooves": grooves("half", "steady", "steady2", "half", "calm", "steady", "steady2", "calm2"),
              "rounds": 1},
    "super": {"seed": 37, "root": 4, "scale": "minor", "bpm": 138, "energy": 2, "gain": 1.0,
              "progressions": {"A": [0, 5, 6, 4, 0, 5, 3, 4], "B": [3, 4, 5, 6, 3, 4, 0, 4], "C": [5, 6, 0, 4, 5, 3, 6, 4]},
              "grooves": grooves("steady", "drive", "drive2", "half", "steady", "drive", "drive2", "half"),
              "rounds": 1, "coda": True, "arp": ([0, 2, 4, 7], 2, 0.7)},
    # The later duels': faster, the arpeggio from the start, and a second round of everything.
    "super_rising": {"seed": 41, "root": 6, "scale": "minor", "bpm": 152, "energy": 2, "gain": 1.0,
                     "progressions": {"A": [0, 5, 6, 4, 0, 3, 6, 4], "B": [5, 6, 0, 4, 3, 6, 4, 4], "C": [3, 4, 5, 6, 3, 4, 6, 4]},
                     "grooves": grooves("drive", "drive2", "drive", "steady2", "drive", "drive2", "drive", "steady2"),
                     "rounds": 2, "bridge_last": False, "arp": ([0, 4, 2, 7, 4, 2], 2, 0.9), "arp_early": True},
    "closing": {"seed": 53, "root": 0, "scale": "major", "bpm": 88, "energy": 0, "gain": 1.0,
                "progressions": {"A": [0, 5, 3, 4, 0, 5, 1, 4], "B": [3, 4, 0, 5, 3, 4, 4, 0], "C": [5, 3, 4, 0, 5, 3, 1, 4]},
                "grooves": grooves("calm", "calm", "calm2", "half", "calm", "calm", "calm2", "calm"),
                "rounds": 1},
}


def main():
    os.makedirs(OUT, exist_ok=True)
    insts = samples()
    for name, track in TRACKS.items():
        pats, bars, intro_bars = compose(track)
        seconds, body = check_form(name, bars, intro_bars, track["bpm"])
        write_mod(os.path.join(OUT, name + ".mod"), "kairon " + name, pats, insts)
        print(f"{name}.mod: {len(pats)} patterns, {seconds:.1f} s to the loop, {body:.1f} s a loop")


if __name__ == "__main__":
    main()
