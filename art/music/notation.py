"""The note text our songs are written in, and a small Standard MIDI File writer.

A voice is a line of notes separated by spaces; bar lines "|" are only for the reader:

    D4:q.  C5:e  B4:q  A4:q | G4:h  r:h

A note is a pitch (letter, optional # or b, octave; middle C is C4) or "r" for a rest, then ":" and
a length: w whole, h half, q quarter, e eighth, s sixteenth, with "." for dotted. Several pitches
joined by "+" sound together (G3+B3+D4:q).
"""

import struct

TICKS_PER_QUARTER = 480
LENGTHS = {"w": 4.0, "h": 2.0, "q": 1.0, "e": 0.5, "s": 0.25}
STEPS = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}


def pitch_number(text):
    """MIDI note number of "C4" (60), "F#3", "Bb2"."""
    step = STEPS[text[0]]
    rest = text[1:]
    while rest and rest[0] in "#b":
        step += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    return 12 * (int(rest) + 1) + step


def parse_voice(text):
    """[(pitches, quarters)] for a voice line; pitches is empty for a rest."""
    notes = []
    for token in text.split():
        if token == "|":
            continue
        pitch_text, _, length_text = token.partition(":")
        quarters = LENGTHS[length_text.rstrip(".")]
        if length_text.endswith("."):
            quarters *= 1.5
        pitches = [] if pitch_text == "r" else [pitch_number(p) for p in pitch_text.split("+")]
        notes.append((pitches, quarters))
    return notes


def voice_length(notes):
    return sum(quarters for _, quarters in notes)


class Track:
    """One MIDI track: events at absolute ticks, written sorted."""

    def __init__(self, channel, program=None, volume=100, pan=64):
        self.channel = channel
        self.events = []  # (tick, order, bytes); note-offs sort before note-ons at the same tick
        if program is not None:
            self.events.append((0, 0, bytes([0xC0 | channel, program])))
        self.events.append((0, 0, bytes([0xB0 | channel, 7, volume])))
        self.events.append((0, 0, bytes([0xB0 | channel, 10, pan])))

    def add_notes(self, notes, start_quarters, velocity=80, gate=0.9):
        """Adds a parsed voice from start_quarters on; returns where it ends, in quarters."""
        at = start_quarters
        for pitches, quarters in notes:
            on = round(at * TICKS_PER_QUARTER)
            off = round((at + quarters * gate) * TICKS_PER_QUARTER)
            for pitch in pitches:
                self.events.append((on, 2, bytes([0x90 | self.channel, pitch, velocity])))
                self.events.append((off, 1, bytes([0x80 | self.channel, pitch, 0])))
            at += quarters
        return at

    def encode(self):
        data = bytearray()
        last = 0
        for tick, _, message in sorted(self.events, key=lambda e: (e[0], e[1])):
            data += variable_length(tick - last) + message
            last = tick
        data += variable_length(0) + bytes([0xFF, 0x2F, 0x00])
        return b"MTrk" + struct.pack(">I", len(data)) + bytes(data)


def variable_length(value):
    out = [value & 0x7F]
    value >>= 7
    while value:
        out.append(0x80 | (value & 0x7F))
        value >>= 7
    return bytes(reversed(out))


def midi_file(tracks, beats_per_minute, beats_per_bar):
    """A format-1 file: a tempo track, then the given tracks."""
    tempo = bytearray(variable_length(0) + bytes([0xFF, 0x51, 0x03]))
    tempo += struct.pack(">I", round(60_000_000 / beats_per_minute))[1:]
    tempo += variable_length(0) + bytes([0xFF, 0x58, 0x04, beats_per_bar, 2, 24, 8])
    tempo += variable_length(0) + bytes([0xFF, 0x2F, 0x00])
    chunks = [b"MTrk" + struct.pack(">I", len(tempo)) + bytes(tempo)] + [t.encode() for t in tracks]
    header = b"MThd" + struct.pack(">IHHH", 6, 1, len(chunks), TICKS_PER_QUARTER)
    return header + b"".join(chunks)
