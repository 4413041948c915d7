"""The game's music: old carols, free to use, in our own arrangements.

Each song is a melody, one chord per bar (or one per beat, written "C C D"), and a band. The
accompaniment is made from the chords by the band's patterns, so a change of harmony is one word.
A loop's tempo makes a beat a whole number of samples at 44.1 kHz (90, 120 beats a minute), so the
loop's cut falls exactly on its bar line.
"""

from dataclasses import dataclass, field

# Chords in the middle of the staff (G3..G4), so the accompaniment never crowds the melody.
CHORDS = {
    "G": "G3+B3+D4", "C": "G3+C4+E4", "D": "A3+D4+F#4", "D7": "A3+C4+F#4", "A7": "G3+A3+C#4+E4",
    "Am": "A3+C4+E4", "Em": "G3+B3+E4", "B7": "A3+B3+D#4+F#4", "Bm": "B3+D4+F#4",
}
ROOTS = {"G": "G2", "C": "C3", "D": "D3", "D7": "D3", "A7": "A2", "Am": "A2", "Em": "E2", "B7": "B2",
         "Bm": "B2"}

# General MIDI programs (numbered from 0) and the percussion keys we use.
CELESTA, GLOCKENSPIEL, MUSIC_BOX, PIZZICATO, ACOUSTIC_BASS = 8, 9, 10, 45, 32
STRINGS, TRUMPET, BRASS, FLUTE, TIMPANI = 48, 56, 61, 73, 47
TAMBOURINE, OPEN_TRIANGLE, CRASH = 54, 81, 49


@dataclass
class Song:
    name: str            # the clip it becomes: assets/audio/<name>.ogg
    bpm: float
    beats_per_bar: int
    melody: str
    chords: str          # one entry a bar, bars separated by "|"
    band: str            # "waltz", "sleigh" or "fanfare": how the chords are played
    lead: int            # program of the melody
    loops: bool          # a loop wraps its tail into its start so it repeats without a click
    tail_seconds: float = 0.0  # for a one-shot: how long the last notes ring after the music ends
    extra: list = field(default_factory=list)  # further (program, voice line) pairs


MENU = Song(
    name="menu_music", bpm=90, beats_per_bar=3, band="waltz", lead=CELESTA, loops=True,
    # We Wish You a Merry Christmas, twice through the tune with the "good tidings" refrain between.
    melody="""
        G4:q G4:e A4:e G4:e F#4:e | E4:q E4:q E4:q | A4:q A4:e B4:e A4:e G4:e | F#4:q D4:q D4:q |
        B4:q B4:e C5:e B4:e A4:e | G4:q E4:q D4:e D4:e | E4:q A4:q F#4:q | G4:h D4:q |
        G4:q G4:q G4:q | F#4:h F#4:q | G4:q F#4:q E4:q | D4:h A4:q |
        B4:q A4:q G4:q | D5:q D4:q D4:e D4:e | E4:q A4:q F#4:q | G4:h D4:q
    """,
    chords="G | C | A7 | D | B7 | Em | C C D | G | G | D | Em | D | G | D | C C D | G",
)

LEVEL = Song(
    name="level_music", bpm=120, beats_per_bar=4, band="sleigh", lead=GLOCKENSPIEL, loops=True,
    # Jingle Bells: the verse, then the chorus.
    melody="""
        D4:q B4:q A4:q G4:q | D4:h. D4:e D4:e | D4:q B4:q A4:q G4:q | E4:w |
        E4:q C5:q B4:q A4:q | F#4:w | D5:q D5:q C5:q A4:q | B4:w |
        D4:q B4:q A4:q G4:q | D4:w | D4:q B4:q A4:q G4:q | E4:h. E4:q |
        E4:q C5:q B4:q A4:q | D5:q D5:q D5:q D5:q | E5:q D5:q C5:q A4:q | G4:h D5:h |
        B4:q B4:q B4:h | B4:q B4:q B4:h | B4:q D5:q G4:q. A4:e | B4:w |
        C5:q C5:q C5:q. C5:e | C5:q B4:q B4:q B4:e B4:e | B4:q A4:q A4:q B4:q | A4:h D5:h |
        B4:q B4:q B4:h | B4:q B4:q B4:h | B4:q D5:q G4:q. A4:e | B4:w |
        C5:q C5:q C5:q. C5:e | C5:q B4:q B4:q B4:e B4:e | D5:q D5:q C5:q A4:q | G4:w
    """,
    chords="""G | G | G | C | Am | D | D7 | G | G | G | G | C | Am | D | D7 | G |
              G | G | G | G | C | G | A7 | D | G | G | G | G | C | G | D7 | G""",
)

WIN = Song(
    name="win", bpm=132, beats_per_bar=4, band="fanfare", lead=TRUMPET, loops=False, tail_seconds=1.2,
    # The last line of We Wish You a Merry Christmas, as a call of brass.
    melody="G4:e B4:e D5:e G5:q. D5:e | G5:h. r:q",
    chords="G | G",
    extra=[(GLOCKENSPIEL, "G5:s B5:s D6:s G6:s D6:s B5:s G5:s B5:s D6:q r:q | G6:h. r:q")],
)

FAIL = Song(
    name="fail", bpm=84, beats_per_bar=4, band="waltz", lead=CELESTA, loops=False, tail_seconds=1.0,
    # A gentle falling phrase: no buzzer, just the tune giving up.
    melody="D5:e B4:e G4:e E4:e C4:h",
    chords="G G Am Am",
)

SONGS = [MENU, LEVEL, WIN, FAIL]
