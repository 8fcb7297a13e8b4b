#!/usr/bin/python3
"""Renders Kairon's sound effects into Ogg Vorbis files (assets/sounds/NAME.ogg).

Each effect is built as a sound designer layers one: a transient (the first few milliseconds
that tell the ear something happened), a body (the pitch or noise that says what it was) and a
tail (the room it fades into). Noise is filtered with swept cutoffs, pitches move, envelopes
are shaped per layer; a little saturation keeps the peaks under the loudness. Each file is
mastered to a loudness of its own (the loudest 400 ms, K-weighted) a few LU over the music,
and never peaks over -1.5 dBFS.

Deterministic: every random choice comes from a generator seeded by the effect's name, and
oggenc is given a fixed stream serial, so the same script writes the same bytes. Needs numpy
and vorbis-tools' oggenc. Run from the repository's root:
    /usr/bin/python3 tools/sound/effects.py
"""
import math
import os
import subprocess
import sys
import tempfile
import wave
import zlib

import numpy as np

RATE = 48000
OUT = os.path.join(os.path.dirname(__file__), "..", "..", "assets", "sounds")
PEAK = 10 ** (-1.5 / 20)  # the ceiling of every file, under the -1 dBFS the mix allows


# ---- building blocks --------------------------------------------------------------------

def frames(seconds):
    return int(round(seconds * RATE))


def times(n):
    return np.arange(n) / RATE


def glide(f0, f1, n, curve=1.0):
    """A pitch moving from f0 to f1 over n samples, evenly to the ear (exponential)."""
    u = np.linspace(0, 1, n) ** curve
    return f0 * (f1 / f0) ** u


def osc(freq, shape="sine"):
    phase = np.cumsum(freq) / RATE
    p = phase - np.floor(phase)
    if shape == "sine":
        return np.sin(2 * np.pi * p)
    if shape == "tri":
        return 1 - 4 * np.abs(p - 0.5)
    if shape == "saw":  # softened by two harmonics' worth of rounding
        return np.sin(2 * np.pi * p) + 0.5 * np.sin(4 * np.pi * p) + 0.33 * np.sin(6 * np.pi * p)
    if shape == "square":
        return np.tanh(4 * np.sin(2 * np.pi * p))
    raise ValueError(shape)


def env(n, attack, decay, hold=0.0, curve=1.0):
    """Rises over `attack` seconds, holds, then falls exponentially (time constant `decay`)."""
    t = times(n)
    a = np.clip(t / max(attack, 1e-4), 0, 1) ** 0.7
    d = np.exp(-np.clip(t - attack - hold, 0, None) / decay) ** curve
    e = a * d
    fade = min(n, frames(0.004))  # every layer ends at silence, so nothing clicks
    e[-fade:] *= np.linspace(1, 0, fade)
    return e


def svf(x, cutoff, q=0.7, mode="low"):
    """A state-variable filter with a cutoff that may move per sample."""
    cutoff = np.broadcast_to(np.asarray(cutoff, dtype=float), x.shape)
    g = np.tan(np.pi * np.clip(cutoff, 20, RATE * 0.45) / RATE)
    k = 1 / q
    out = np.empty_like(x)
    ic1 = ic2 = 0.0
    for i in range(len(x)):
        gi = g[i]
        a1 = 1 / (1 + gi * (gi + k))
        v3 = x[i] - ic2
        v1 = a1 * ic1 + gi * a1 * v3
        v2 = ic2 + gi * v1
        ic1 = 2 * v1 - ic1
        ic2 = 2 * v2 - ic2
        if mode == "low":
            out[i] = v2
        elif mode == "band":
            out[i] = v1
        else:
            out[i] = x[i] - k * v1 - v2
    return out


def pad(x, n):
    return np.concatenate([x, np.zeros(max(0, n - len(x)))])[:n] if len(x) != n else x


def mix(*layers):
    n = max(len(l) for l in layers)
    return sum(pad(l, n) for l in layers)


def room(x, seconds, size=1.0, damp=3000, wet=0.3, rng=None):
    """A small room: a few damped echoes off short delay lines, added after the dry sound."""
    n = len(x) + frames(seconds)
    dry = pad(x, n)
    out = dry.copy()
    for i, ms in enumerate([23.0, 31.7, 41.3, 53.9]):
        d = frames(ms / 1000 * size)
        fb = 0.55 if i % 2 else 0.5
        y = np.zeros(n)
        for start in range(d, n, d):  # feedback comb, one delay at a time (vectorised per step)
            end = min(n, start + d)
            y[start:end] = (dry[start - d:end - d] + y[start - d:end - d] * fb)[: end - start]
        out += svf(y, damp) * wet / 4
    fade = frames(0.01)
    out[-fade:] *= np.linspace(1, 0, fade)
    return out


def noise(n, rng):
    return rng.uniform(-1, 1, n)


def click(rng, seconds=0.004, tone=4000):
    """The transient: a short burst of bright noise."""
    n = frames(seconds)
    return svf(noise(n, rng), tone, 0.8, "band") * np.exp(-times(n) / (seconds / 3)) * 2.5


def saturate(x, drive):
    return np.tanh(x * drive) / np.tanh(drive)


# ---- loudness (K-weighted, as a meter reads it) -----------------------------------------

def biquad(x, b, a):
    y = np.zeros_like(x)
    x1 = x2 = y1 = y2 = 0.0
    for i in range(len(x)):
        v = b[0] * x[i] + b[1] * x1 + b[2] * x2 - a[1] * y1 - a[2] * y2
        x2, x1, y2, y1 = x1, x[i], y1, v
        y[i] = v
    return y


def momentary_max(x):
    """The loudest 400 ms window, in LUFS (the 48 kHz K-weighting filters)."""
    k = biquad(x, [1.53512485958697, -2.69169618940638, 1.19839281085285],
               [1, -1.69065929318241, 0.73248077421585])
    k = biquad(k, [1.0, -2.0, 1.0], [1, -1.99004745483398, 0.99007225036621])
    w = frames(0.4)
    k = pad(k, max(len(k), w))
    power = np.convolve(k * k, np.ones(w) / w, mode="valid")
    return -0.691 + 10 * math.log10(max(power.max(), 1e-12))


def master(x, target):
    """Scales to `target` LUFS (the loudest 400 ms). A short, peaky sound would hit the ceiling
    first: a soft limiter rounds its peaks (at most 8 dB of them) before the last trim."""
    for _ in range(3):
        x = x * 10 ** ((target - momentary_max(x)) / 20)
        over = np.abs(x).max() / PEAK
        if over <= 1:
            break
        drive = min(over, 2.5)
        x = PEAK * np.tanh(x * drive / PEAK) / np.tanh(drive)
    peak = np.abs(x).max()
    if peak > PEAK:
        x = x * (PEAK / peak)
    return x


# ---- the effects ------------------------------------------------------------------------

def strike(rng, variant):
    """A blade through the air: a swish of band-passed noise sweeping up, then down."""
    length = [0.16, 0.18, 0.24][variant]
    n = frames(length)
    centre = [2600, 3200, 1800][variant]
    sweep = np.concatenate([glide(centre * 0.5, centre * 1.6, n // 3), glide(centre * 1.6, centre * 0.6, n - n // 3)])
    swish = svf(noise(n, rng), sweep, 2.2, "band") * env(n, 0.025, length / 4, 0.01) * 3
    body = osc(glide(520 - 80 * variant, 260 - 40 * variant, n), "tri") * env(n, 0.003, 0.03) * 0.25
    layers = [click(rng, 0.003, 6000) * 0.5, swish, body]
    if variant == 2:  # the third blow of a combo: heavier, with a low whoomp under it
        layers.append(osc(glide(140, 70, n), "sine") * env(n, 0.01, 0.06) * 0.7)
    return room(mix(*layers), 0.12, 0.6, 5000, 0.15)


def hit(rng):
    """A blow landing: a crack, a low punch, a short gritty tail."""
    n = frames(0.22)
    punch = osc(glide(180, 55, n, 0.5), "sine") * env(n, 0.001, 0.05) * 1.2
    grit = svf(noise(n, rng), glide(3000, 400, n), 1.0, "low") * env(n, 0.001, 0.035)
    return saturate(room(mix(click(rng, 0.005, 3000), punch, grit), 0.1, 0.5, 3000, 0.2), 2.0)


def hurt(rng):
    """The fighter takes a blow: a thump, a falling grunt-like tone, a brief rasp."""
    n = frames(0.32)
    thump = osc(glide(130, 50, n, 0.5), "sine") * env(n, 0.002, 0.07) * 1.1
    f = glide(330, 150, n, 0.7) * (1 + 0.03 * np.sin(2 * np.pi * 28 * times(n)))
    groan = svf(osc(f, "saw"), glide(2200, 500, n), 1.4, "low") * env(n, 0.01, 0.09, 0.03) * 0.5
    rasp = svf(noise(n, rng), 1400, 1.5, "band") * env(n, 0.002, 0.04) * 0.8
    return saturate(mix(click(rng, 0.004, 2500), thump, groan, rasp), 1.8)


def charge(rng):
    """Power gathering: a rising whine over a shimmering noise bed that swells, no hard end."""
    n = frames(0.75)
    t = times(n)
    f = glide(180, 900, n, 1.3)
    whine = (osc(f, "tri") * 0.6 + osc(f * 1.5, "sine") * 0.3) * (0.6 + 0.4 * np.sin(2 * np.pi * glide(6, 22, n) * t))
    grow = np.clip(t / 0.6, 0, 1) ** 1.5 * env(n, 0.05, 0.5, 0.55)
    bed = svf(noise(n, rng), glide(600, 5000, n), 3.0, "band") * grow * 1.2
    return room(mix(whine * grow * 0.7, bed), 0.15, 0.8, 6000, 0.25)


def jump(rng):
    """Feet leaving the ground: a soft scuff and a quick upward whoosh."""
    n = frames(0.2)
    scuff = svf(noise(n, rng), 900, 0.9, "low") * env(n, 0.001, 0.02) * 1.2
    whoosh = svf(noise(n, rng), glide(500, 2600, n), 2.0, "band") * env(n, 0.03, 0.06) * 1.6
    tone = osc(glide(260, 520, n, 0.6), "sine") * env(n, 0.005, 0.05) * 0.25
    return mix(scuff, whoosh, tone)


def land(rng):
    """Feet meeting the ground: a dull thud and a little grit."""
    n = frames(0.2)
    thud = osc(glide(110, 50, n, 0.5), "sine") * env(n, 0.001, 0.04) * 1.2
    grit = svf(noise(n, rng), glide(1800, 300, n), 0.8, "low") * env(n, 0.001, 0.03) * 0.8
    return saturate(mix(click(rng, 0.003, 1500) * 0.6, thud, grit), 1.5)


def shot(rng):
    """A bolt fired: a bright snap, a zapping fall, a short echo."""
    n = frames(0.22)
    f = glide(1900, 380, n, 0.6)
    zap = osc(f, "square") * 0.35 + osc(f * 1.01, "saw") * 0.2
    zap = svf(zap, glide(8000, 1200, n), 1.2, "low") * env(n, 0.001, 0.05)
    return room(mix(click(rng, 0.003, 7000), zap), 0.15, 0.7, 4000, 0.3)


def impact(rng):
    """A projectile bursting on something: a crunch of low noise and a falling knock."""
    n = frames(0.3)
    crunch = svf(noise(n, rng), glide(2500, 250, n, 0.5), 1.0, "low") * env(n, 0.001, 0.06) * 1.4
    knock = osc(glide(240, 80, n, 0.5), "tri") * env(n, 0.001, 0.05) * 0.7
    return saturate(room(mix(click(rng, 0.004, 3500), crunch, knock), 0.12, 0.6, 2500, 0.25), 1.6)


def fireball(rng):
    """A fireball loosed: a breathy roar that flares and fades, with a low rumble beneath."""
    n = frames(0.55)
    t = times(n)
    flutter = 1 + 0.35 * np.sin(2 * np.pi * 17 * t + rng.uniform(0, 6))
    roar = svf(noise(n, rng), glide(700, 2400, n, 0.4) * flutter, 1.2, "band") * env(n, 0.04, 0.16, 0.05) * 2.2
    rumble = osc(glide(90, 60, n), "saw") * env(n, 0.03, 0.18, 0.05) * 0.35
    rumble = svf(rumble, 400, 0.7)
    return room(mix(click(rng, 0.004, 2000) * 0.5, roar, rumble), 0.2, 1.0, 2500, 0.3)


def explosion(rng):
    """A blast: a hard crack, a deep boom falling in pitch, a long rolling rumble."""
    n = frames(1.2)
    t = times(n)
    boom = osc(glide(85, 32, n, 0.4), "sine") * env(n, 0.002, 0.25) * 1.3
    body = svf(noise(n, rng), glide(3200, 160, n, 0.35), 0.8, "low") * env(n, 0.002, 0.22) * 1.6
    roll = svf(noise(n, rng), 300 + 150 * np.sin(2 * np.pi * 3 * t), 1.0, "low") * env(n, 0.08, 0.35, 0.1) * 1.2
    debris = svf(noise(n, rng), 4500, 2.0, "band") * env(n, 0.03, 0.12, 0.05) * (rng.uniform(0, 1, n) > 0.97) * 2
    return saturate(mix(click(rng, 0.006, 2500) * 1.5, boom, body, roll, debris), 2.2)


def quota(rng):
    """A goal reached: a bright three-note rise, bell-like, ringing out."""
    notes = [659.3, 830.6, 987.8]  # E, G sharp, B: a plain major triad rising
    step = frames(0.075)
    n = frames(0.75)
    out = np.zeros(n)
    for i, f in enumerate(notes):
        m = n - i * step
        bell = (osc(np.full(m, f), "sine") + 0.4 * osc(np.full(m, f * 2.01), "sine") * env(m, 0.001, 0.08)
                + 0.15 * osc(np.full(m, f * 3.0), "sine")) * env(m, 0.002, 0.22 + 0.08 * i)
        out[i * step:] += bell * (0.7 + 0.15 * i)
    return room(mix(click(rng, 0.002, 8000) * 0.3, out), 0.3, 1.2, 6000, 0.35)


def teleport(rng):
    """Vanishing: a shimmering fall with a phasing wobble and an airy swirl."""
    n = frames(0.45)
    t = times(n)
    f = glide(1700, 260, n, 0.8)
    wob = 1 + 0.08 * np.sin(2 * np.pi * 24 * t)
    tone = (osc(f * wob, "sine") + 0.5 * osc(f * 1.5 / wob, "sine")) * env(n, 0.01, 0.14, 0.05) * 0.6
    swirl = svf(noise(n, rng), glide(6000, 800, n), 4.0, "band") * env(n, 0.02, 0.12, 0.05) * 1.5
    return room(mix(tone, swirl), 0.25, 1.0, 7000, 0.35)


def death(rng):
    """A fighter falls: a heavy blow, a long falling moan, dust settling."""
    n = frames(1.0)
    blow = osc(glide(120, 40, n, 0.4), "sine") * env(n, 0.002, 0.09) * 1.2
    f = glide(420, 70, n, 0.8) * (1 + 0.04 * np.sin(2 * np.pi * 7 * times(n)))
    moan = svf(osc(f, "saw"), glide(2500, 300, n), 1.2, "low") * env(n, 0.02, 0.25, 0.1) * 0.55
    dust = svf(noise(n, rng), 900, 0.7, "low") * env(n, 0.1, 0.3, 0.05) * 0.6
    return saturate(room(mix(click(rng, 0.005, 2500), blow, moan, dust), 0.2, 1.0, 2500, 0.25), 1.6)


def chime(rng):
    """A pick-up or a small reward: two quick bell strikes, the second higher."""
    n = frames(0.5)
    out = np.zeros(n)
    for i, f in enumerate([1046.5, 1568.0]):
        start = frames(0.06) * i
        m = n - start
        out[start:] += (osc(np.full(m, f), "sine") + 0.3 * osc(np.full(m, f * 2.76), "sine") * env(m, 0.001, 0.04)) * env(m, 0.002, 0.14)
    return room(mix(click(rng, 0.002, 9000) * 0.2, out * 0.8), 0.2, 1.0, 7000, 0.3)


def thud(rng):
    """Something heavy meets the floor: a low knock and a short boxy resonance."""
    n = frames(0.3)
    knock = osc(glide(95, 45, n, 0.4), "sine") * env(n, 0.001, 0.06) * 1.3
    box = svf(noise(n, rng), 220, 4.0, "band") * env(n, 0.001, 0.05) * 2.0
    return saturate(mix(click(rng, 0.004, 1200) * 0.7, knock, box), 1.6)


def ui_move(rng):
    """A cursor step in a menu: a small soft tick."""
    n = frames(0.09)
    tick = osc(np.full(n, 1320.0), "sine") * env(n, 0.001, 0.018) + 0.4 * osc(np.full(n, 2640.0), "sine") * env(n, 0.001, 0.008)
    return room(mix(click(rng, 0.002, 7000) * 0.25, tick), 0.06, 0.5, 6000, 0.2)


def ui_confirm(rng):
    """A choice made: a rising two-tone blip with a soft tail."""
    n = frames(0.26)
    out = np.zeros(n)
    for i, f in enumerate([880.0, 1318.5]):
        start = frames(0.05) * i
        m = n - start
        out[start:] += (osc(np.full(m, f), "tri") * 0.7 + 0.3 * osc(np.full(m, f * 2), "sine")) * env(m, 0.002, 0.05)
    return room(out, 0.12, 0.7, 6000, 0.25)


def scene_start(rng):
    """A scene begins: a soft swell of airy noise that opens into a low chord."""
    n = frames(1.1)
    t = times(n)
    swell = svf(noise(n, rng), glide(300, 4000, n, 0.6), 1.5, "band") * np.clip(t / 0.5, 0, 1) ** 2 * env(n, 0.0, 0.25, 0.5) * 1.3
    chord = sum(osc(np.full(n, f), "tri") for f in (196.0, 293.7, 392.0)) / 3
    chord = chord * np.clip((t - 0.4) / 0.08, 0, 1) * env(n, 0.0, 0.25, 0.45)
    return room(mix(swell, chord * 0.8), 0.3, 1.2, 4000, 0.3)


def stinger(rng, notes, shape, length, bright):
    """A short phrase over a chord: notes of (start, hertz, seconds), a bed held under them."""
    n = frames(length)
    out = np.zeros(n)
    for start, f, dur in notes:
        s, m = frames(start), frames(dur)
        m = min(m, n - s)
        tone = osc(glide(f, f * 1.003, m), shape) * 0.6 + osc(np.full(m, f * 2), "sine") * 0.2
        out[s:s + m] += svf(tone, bright, 0.8) * env(m, 0.006, dur / 3, dur / 4)
    hit_ = svf(noise(n, rng), 2000, 0.7) * env(n, 0.001, 0.05) * 0.5
    return room(mix(out, hit_), 0.6, 1.5, 5000, 0.35)


def cleared(rng):
    """The scene is won: a bright rising fanfare ending on a held major chord."""
    c = [(0.0, 392.0, 0.16), (0.12, 523.3, 0.16), (0.24, 659.3, 0.16),
         (0.36, 784.0, 1.0), (0.36, 523.3, 1.0), (0.36, 329.6, 1.0)]
    return stinger(rng, c, "square", 1.6, 5000)


def defeated(rng):
    """The fighter has fallen: a slow falling line into a dark minor chord."""
    c = [(0.0, 440.0, 0.3), (0.25, 415.3, 0.3), (0.5, 349.2, 0.3),
         (0.75, 293.7, 1.1), (0.75, 220.0, 1.1), (0.75, 174.6, 1.1)]
    return stinger(rng, c, "saw", 2.1, 1800)


# name: (maker, loudness target in LUFS over the loudest 400 ms). The music plays at -18: the
# effects sit 4 to 8 LU over it, the ones that matter most to the fight the loudest.
EFFECTS = {
    "strike1": (lambda r: strike(r, 0), -10.5),
    "strike2": (lambda r: strike(r, 1), -10.5),
    "strike3": (lambda r: strike(r, 2), -11.0),
    "hit": (hit, -11.0),
    "hurt": (hurt, -11.0),
    "charge": (charge, -13.0),
    "jump": (jump, -13.5),
    "land": (land, -13.5),
    "shot": (shot, -11.0),
    "impact": (impact, -10.5),
    "fireball": (fireball, -11.5),
    "explosion": (explosion, -10.5),
    "quota": (quota, -12.0),
    "teleport": (teleport, -12.5),
    "death": (death, -11.0),
    "chime": (chime, -12.5),
    "thud": (thud, -12.0),
    "ui_move": (ui_move, -12.5),
    "ui_confirm": (ui_confirm, -13.0),
    "scene_start": (scene_start, -13.5),
    "cleared": (cleared, -11.5),
    "defeated": (defeated, -12.0),
}


def write_ogg(path, x, serial):
    pcm = np.clip(np.round(x * 32767), -32768, 32767).astype("<i2")
    with tempfile.TemporaryDirectory() as tmp:
        wav = os.path.join(tmp, "in.wav")
        with wave.open(wav, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(RATE)
            w.writeframes(pcm.tobytes())
        # Quality 2 (about 64 kbit/s mono) keeps the transients; a fixed serial, the same bytes.
        subprocess.run(["oggenc", "-Q", "-q", "2", "--serial", str(serial), "-o", path, wav],
                       check=True)


def decoded_peak(path):
    raw = subprocess.run(["ffmpeg", "-v", "error", "-i", path, "-f", "f32le", "-"],
                         check=True, capture_output=True).stdout
    return float(np.abs(np.frombuffer(raw, dtype="<f4")).max())


def main():
    os.makedirs(OUT, exist_ok=True)
    only = set(sys.argv[1:])
    for name, (make, target) in EFFECTS.items():
        if only and name not in only:
            continue
        seed = zlib.crc32(name.encode())
        x = master(make(np.random.default_rng(seed)), target)
        path = os.path.join(OUT, name + ".ogg")
        # The encoder overshoots on sharp transients: trim until the decoded file keeps under
        # the ceiling too.
        for _ in range(6):
            write_ogg(path, x, seed & 0x7FFFFFFF)
            over = decoded_peak(path) / PEAK
            if over <= 1:
                break
            x = x / over
        print(f"{name}.ogg: {len(x) / RATE:.2f} s, {momentary_max(x):.1f} LUFS, "
              f"peak {20 * math.log10(decoded_peak(path)):.1f} dBFS decoded, "
              f"{os.path.getsize(path)} bytes")


if __name__ == "__main__":
    main()
