#!/usr/bin/env python3
"""Composes Kairon's music loops and writes them as ProTracker modules (assets/music/*.mod).

Why modules: a four-channel module holds a minute of music in about 12 KB (the same minute as
Ogg Vorbis is several hundred), libxmp (Debian's libxmp) plays it, and its loop is exact: the
song jumps back to its first pattern on a row boundary, so there is no seam to hide.

Plain python3, no third-party module; the same script always writes the same bytes (every
random choice comes from one seeded generator per track). Run from the repository's root:
    python3 tools/music/compose.py
"""
import math
import os
import random
import struct

OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "music")

# Amiga periods, octaves 1..3 (C-1 is index 0); C-2 (428) plays a sample at 8363 Hz.
PERIODS = [856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453,
           428, 404, 381, 360, 339, 320, 302, 285, 269, 254, 240, 226,
           214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113]


def cycle(fn, n):
    return [max(-128, min(127, int(round(fn(i / n) * 110)))) for i in range(n)]


def samples():
    """The instruments: (name, 8-bit data, volume 0..64, loop start, loop length) in bytes."""
    rng = random.Random(7)
    # One cycle of 32 bytes sounds C at C-2 (8363 / 32 = 261 Hz): looped, they sustain.
    lead = cycle(lambda t: (1.0 if t < 0.5 else -1.0) * 0.55 + math.sin(2 * math.pi * t) * 0.45, 32)
    bass = cycle(lambda t: (4 * t - 1 if t < 0.5 else 3 - 4 * t) * 0.8 + math.sin(4 * math.pi * t) * 0.2, 32)
    pad = cycle(lambda t: math.sin(2 * math.pi * t) * 0.7 + math.sin(6 * math.pi * t) * 0.3, 32)
    kick, phase = [], 0.0
    for i in range(1400):  # a sine falling from 170 Hz to 50 Hz, dying away
        phase += 2 * math.pi * (50 + 120 * math.exp(-i / 250)) / 8363
        kick.append(int(127 * math.exp(-i / 420) * math.sin(phase)))
    snare = [int((rng.random() * 2 - 1) * 120 * math.exp(-i / 380) * 0.8 + 40 * math.exp(-i / 200) * math.sin(i * 0.19)) for i in range(1600)]
    hat = [int((rng.random() * 2 - 1) * 100 * math.exp(-i / 90)) for i in range(500)]
    clamp = lambda d: [max(-128, min(127, v)) for v in d]
    return [
        ("lead", lead, 40, 0, 32),
        ("bass", bass, 56, 0, 32),
        ("pad", pad, 26, 0, 32),
        ("kick", clamp(kick), 64, 0, 0),
        ("snare", clamp(snare), 44, 0, 0),
        ("hat", clamp(hat), 30, 0, 0),
    ]


LEAD, BASS, PAD, KICK, SNARE, HAT = 1, 2, 3, 4, 5, 6
SCALES = {"minor": [0, 2, 3, 5, 7, 8, 10], "major": [0, 2, 4, 5, 7, 9, 11], "dorian": [0, 2, 3, 5, 7, 9, 10]}


def cell(sample=0, note=None, effect=0, param=0):
    period = PERIODS[note] if note is not None else 0
    return bytes([(sample & 0xF0) | (period >> 8), period & 0xFF, ((sample & 0x0F) << 4) | effect, param])


def pattern(rows):
    return b"".join(b"".join(row) for row in rows)


def compose(seed, root, scale, progressions, bpm, drums, density, tension):
    """One song: a list of patterns, each 64 rows of 4 channels, all different.

    progressions: one chord list per pattern (four chords of 16 rows, degrees of the scale).
    drums: the beat's busyness (0 calm .. 2 driving); density: how many lead notes sound;
    tension: patterns from which the lead climbs an octave.
    """
    rng = random.Random(seed)
    steps = SCALES[scale]

    def degree(d, octave):  # a scale degree as a period index, within 0..35
        o, k = divmod(d, 7)
        return max(0, min(35, root + 12 * (octave + o) + steps[k]))

    motif = [rng.choice([0, 2, 4, 2, 1, 4, 3, 5]) for _ in range(8)]
    pats = []
    for p, chords in enumerate(progressions):
        rows = [[cell(), cell(), cell(), cell()] for _ in range(64)]
        high = 1 if p >= tension else 0
        for c, chord in enumerate(chords):
            base = c * 16
            # Bass: the chord's root on the beats, its fifth in between as the song drives.
            for r in range(0, 16, 4):
                d = chord if (r // 4) % 2 == 0 or drums == 0 else chord + 4
                rows[base + r][1] = cell(BASS, degree(d, 0), 0xC, 48 if r else 56)
            if drums >= 1:
                rows[base + 2][1] = cell(BASS, degree(chord, 1), 0xC, 30)
            # The pad holds the chord's third under a calm song, so the loop never goes quiet.
            if drums == 0:
                rows[base][3] = cell(PAD, degree(chord + 2, 1), 0xC, 40)
                rows[base + 8][3] = cell(PAD, degree(chord + 4, 1), 0xC, 34)
            # Lead: a motif varied per pattern, on chord tones and passing notes.
            for r in range(0, 16, 2):
                i = (c * 8 + r // 2)
                if rng.random() > density and r % 4:
                    continue
                shape = motif[i % 8] + (p % 3) - 1 + (1 if rng.random() < 0.25 else 0)
                d = chord + [0, 2, 4][shape % 3] + (7 if shape > 4 else 0)
                vol = 44 if r % 4 == 0 else 34
                rows[base + r][0] = cell(LEAD, degree(d, 1 + high), 0xC, vol)
                if rng.random() < 0.2 and r + 1 < 16:
                    rows[base + r + 1][0] = cell(LEAD, degree(d + 1, 1 + high), 0xC, vol - 8)
        # Percussion on channel 3 (and 4 where the pad is silent).
        for r in range(64):
            beat = r % 16
            if drums == 0:
                if beat == 0:
                    rows[r][2] = cell(KICK, 12, 0xC, 40)
                elif beat == 8:
                    rows[r][2] = cell(SNARE, 12, 0xC, 22)
                elif beat % 4 == 2:
                    rows[r][2] = cell(HAT, 24, 0xC, 20)
                continue
            if beat in (0, 8) or (drums == 2 and beat in (6, 10, 14)) or (beat == 10 and r % 32 >= 16):
                rows[r][2] = cell(KICK, 12, 0xC, 64)
            elif beat in (4, 12):
                rows[r][2] = cell(SNARE, 12, 0xC, 52)
            elif beat % 2 == 0 or drums == 2:
                rows[r][3] = cell(HAT, 24, 0xC, 26 if beat % 4 == 2 else 16)
        if p == 0:  # the tempo, on the first free cell (speed stays at its default, 6)
            free = next((r, ch) for r in range(4) for ch in range(4) if rows[r][ch] == cell())
            rows[free[0]][free[1]] = cell(0, None, 0xF, bpm)
        pats.append(pattern(rows))
    return pats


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
    out = head + body + bytes([len(pats), 127]) + order + b"M.K." + b"".join(pats)
    for inst in insts:
        data = inst[1] + ([0] if len(inst[1]) % 2 else [])
        out += bytes((v + 256) % 256 for v in data)
    with open(path, "wb") as f:
        f.write(out)


# Each chord list: four chords a pattern, as scale degrees.
TRACKS = {
    # name: (seed, root, scale, bpm, drums, density, tension, patterns of chords)
    "title": (11, 9, "dorian", 100, 0, 0.5, 99, [[0, 5, 3, 4], [0, 5, 3, 6], [5, 3, 0, 4], [3, 4, 0, 0], [0, 2, 5, 4], [5, 6, 4, 4], [3, 5, 0, 4]]),
    "story": (23, 7, "major", 125, 1, 0.7, 99, [[0, 4, 5, 3], [0, 4, 5, 3], [5, 3, 0, 4], [5, 3, 4, 4], [3, 4, 0, 5], [3, 4, 2, 5], [0, 4, 5, 3], [3, 4, 0, 0]]),
    "super": (37, 4, "minor", 140, 2, 0.8, 99, [[0, 5, 6, 4], [0, 5, 6, 4], [0, 3, 4, 4], [5, 6, 0, 0], [3, 4, 5, 6], [3, 4, 0, 4], [0, 5, 6, 4], [5, 3, 6, 4], [0, 6, 5, 4]]),
    "super_rising": (41, 6, "minor", 150, 2, 0.9, 4, [[0, 5, 6, 4], [0, 5, 6, 4], [5, 6, 0, 4], [3, 4, 5, 6], [0, 5, 6, 4], [0, 3, 4, 4], [5, 6, 0, 4], [3, 6, 4, 4], [0, 5, 3, 4], [5, 6, 4, 4]]),
    "closing": (53, 0, "major", 90, 0, 0.6, 99, [[0, 5, 3, 4], [0, 5, 1, 4], [3, 4, 0, 5], [3, 4, 4, 4], [0, 3, 5, 4], [5, 3, 4, 0]]),
}


def main():
    os.makedirs(OUT, exist_ok=True)
    insts = samples()
    for name, (seed, root, scale, bpm, drums, density, tension, progs) in TRACKS.items():
        pats = compose(seed, root, scale, progs, bpm, drums, density, tension)
        write_mod(os.path.join(OUT, name + ".mod"), "kairon " + name, pats, insts)
        seconds = len(pats) * 64 * 6 * 2.5 / bpm
        print(f"{name}.mod: {len(pats)} patterns, {seconds:.1f} s a loop")


if __name__ == "__main__":
    main()
