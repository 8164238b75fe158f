#!/usr/bin/env python3
"""Writes the game's short sound effects and two music loops as 16-bit mono WAV files.

The clips are simple synthesised tones, so they can be remade exactly; run
    python3 tools/audio/make_sounds.py data/Audio
and commit the result. Only the standard library is used.
"""
import math
import random
import struct
import sys
import wave
from pathlib import Path

RATE = 22050


def envelope(i, count, attack=0.01, release=0.08):
    t = i / RATE
    length = count / RATE
    rise = min(1.0, t / attack) if attack > 0 else 1.0
    fall = min(1.0, (length - t) / release) if release > 0 else 1.0
    return max(0.0, min(rise, fall))


def tone(notes, volume=0.5, rate=RATE):
    """notes: (frequency Hz, seconds) pairs played one after another; 0 Hz is a rest."""
    samples = []
    for frequency, seconds in notes:
        count = int(seconds * rate)
        for i in range(count):
            value = math.sin(2 * math.pi * frequency * i / rate) if frequency else 0.0
            # A little of the octave above makes the tone less bare.
            value += 0.25 * math.sin(4 * math.pi * frequency * i / rate) if frequency else 0.0
            samples.append(volume * value / 1.25 * envelope(i, count))
    return samples


def write(path, samples, rate=RATE):
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


def footstep(seconds=0.12, rate=RATE):
    """A soft thump: a low tone and a little seeded noise, both dying away fast."""
    noise = random.Random(7)
    samples = []
    count = int(seconds * rate)
    for i in range(count):
        t = i / rate
        fade = math.exp(-t * 40)
        value = 0.7 * math.sin(2 * math.pi * 110 * t) + 0.3 * (noise.random() * 2 - 1)
        samples.append(0.45 * value * fade * envelope(i, count, attack=0.003, release=0.02))
    return samples


def electrocute(seconds=0.8, rate=RATE):
    """A crackling buzz: a square-ish hum chopped by seeded noise bursts, fading out."""
    noise = random.Random(11)
    samples = []
    count = int(seconds * rate)
    for i in range(count):
        t = i / rate
        hum = 1.0 if math.sin(2 * math.pi * 120 * t) >= 0 else -1.0
        crackle = (noise.random() * 2 - 1) if noise.random() < 0.3 else 0.0
        samples.append(0.3 * (0.6 * hum + 0.4 * crackle) * math.exp(-t * 2) * envelope(i, count))
    return samples


def melody(pitches, beat, repeats, rate):
    return tone([(p, beat) for p in pitches] * repeats, volume=0.3, rate=rate)


def main(folder):
    folder = Path(folder)
    folder.mkdir(parents=True, exist_ok=True)
    effects = {
        "SFX01": [(1318.5, 0.07), (1760.0, 0.12)],                  # crystal collected
        "SFX02": [(523.3, 0.12), (659.3, 0.12), (784.0, 0.12), (1046.5, 0.3)],  # game won
        "SFX03": [(440.0, 0.15), (0, 0.1), (440.0, 0.15), (0, 0.1), (880.0, 0.3)],  # ready, go
        "SFX04": [(880.0, 0.05)],                                  # block pressed, confirm
        "SFX05": [(587.3, 0.06), (440.0, 0.06)],                   # block released
    }
    for name, notes in effects.items():
        write(folder / f"{name}.wav", tone(notes))
    write(folder / "Footstep.wav", footstep())                     # the character's step
    write(folder / "Electrocute.wav", electrocute())               # the character on an obstacle
    music_rate = 11025
    write(folder / "Children_Play.wav",
          melody([523.3, 659.3, 784.0, 659.3, 587.3, 698.5, 880.0, 698.5], 0.25, 2, music_rate), music_rate)
    write(folder / "Commercial_Ambient.wav",
          melody([392.0, 493.9, 587.3, 493.9], 0.5, 2, music_rate), music_rate)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "data/Audio")
