"""The clips every character shares, as poses over a clip's time t (0 to 1). See rig.py for the
axes. `weight` scales how far a character swings (Santa is round and swings less than Jack)."""

import math

from lib.rig import ease, wave


def _arm_out(side, degrees):
    return -degrees if side == "L" else degrees


def rest(arms_out=8):
    return {"UpperArm.L": (0, _arm_out("L", arms_out), 0), "UpperArm.R": (0, _arm_out("R", arms_out), 0)}


def idle(t, weight=1.0):
    breath = wave(t)
    pose = rest(8 + 2 * breath)
    pose["Spine"] = (1.5 * breath, 0, 0)
    pose["Head"] = (-1.5 * breath, 0, 3 * wave(t, 0.25))
    pose["ForeArm.L"] = pose["ForeArm.R"] = (-8, 0, 0)
    pose["offset"] = (0, 0, 0.006 * breath * weight)
    return pose


def gait(t, stride, arm_swing, bounce, lean, knee, arms_out=10):
    """A walk or run cycle in place: legs and arms in opposition, a bounce on each step."""
    s = wave(t)
    c = wave(t, 0.25)
    pose = rest(arms_out)
    pose["Thigh.L"] = (-stride * s, 0, 0)
    pose["Thigh.R"] = (stride * s, 0, 0)
    pose["Shin.L"] = (knee * max(0.0, c) + 5, 0, 0)
    pose["Shin.R"] = (knee * max(0.0, -c) + 5, 0, 0)
    pose["Foot.L"] = (-0.3 * stride * max(0.0, s), 0, 0)
    pose["Foot.R"] = (0.3 * stride * max(0.0, -s) * -1, 0, 0)
    pose["UpperArm.L"] = (arm_swing * s, _arm_out("L", arms_out), 0)
    pose["UpperArm.R"] = (-arm_swing * s, _arm_out("R", arms_out), 0)
    pose["ForeArm.L"] = (-20 - 0.4 * arm_swing * max(0.0, -s), 0, 0)
    pose["ForeArm.R"] = (-20 - 0.4 * arm_swing * max(0.0, s), 0, 0)
    pose["Spine"] = (lean, 0, 5 * s)
    pose["Head"] = (-lean * 0.6, 0, -4 * s)
    pose["Hips"] = (0, 0, -5 * s)
    pose["offset"] = (0, 0, bounce * abs(wave(t, 0.25)) - bounce * 0.5)
    return pose


def walk(t, weight=1.0):
    return gait(t, stride=28 * weight, arm_swing=30 * weight, bounce=0.05, lean=4, knee=35)


def run(t, weight=1.0):
    return gait(t, stride=45 * weight, arm_swing=55 * weight, bounce=0.1, lean=14, knee=70)


def crouch(t, moving, weight=1.0):
    pose = gait(t, stride=18 * weight, arm_swing=15, bounce=0.02, lean=18, knee=20) if moving else idle(t, weight)
    for side in ("L", "R"):
        stride = pose.get(f"Thigh.{side}", (0, 0, 0))[0]
        pose[f"Thigh.{side}"] = (-60 + stride, 0, 0)
        pose[f"Shin.{side}"] = (95, 0, 0)
        pose[f"Foot.{side}"] = (-35, 0, 0)
        pose[f"ForeArm.{side}"] = (-50, 0, 0)
    pose["Spine"] = (22, 0, pose.get("Spine", (0, 0, 0))[2])
    pose["Head"] = (-15, 0, 0)
    pose["offset"] = (0, 0, -0.28 * weight + pose["offset"][2])
    return pose


def airborne(t, weight=1.0):
    """Takes off stretched, tucks the legs, reaches out for balance, opens again to land."""
    tuck = math.sin(math.pi * min(1.0, t * 1.2))
    pose = rest(35 + 30 * tuck)
    pose["Thigh.L"] = (-35 * tuck - 10, 0, 0)
    pose["Thigh.R"] = (-10 * tuck + 10, 0, 0)
    pose["Shin.L"] = (60 * tuck + 10, 0, 0)
    pose["Shin.R"] = (45 * tuck + 10, 0, 0)
    pose["ForeArm.L"] = pose["ForeArm.R"] = (-30, 0, 0)
    pose["Spine"] = (-6 * tuck, 0, 0)
    pose["Head"] = (-8 * tuck, 0, 0)
    return pose


# How far Santa's hips sink below standing height when he sits on the cart's bench (his origin is
# the seat's place, 1.15 m above the cart's floor, and the bench top is 0.1 m lower).
SEAT_DROP = 0.58


def sitting(t, weight=1.0):
    """On the cart's bench, hands forward on the reins, a little sway with the ride."""
    sway = wave(t)
    pose = rest(6)
    for side in ("L", "R"):
        pose[f"Thigh.{side}"] = (-85, 0, 0)
        pose[f"Shin.{side}"] = (80, 0, 0)
        pose[f"UpperArm.{side}"] = (-40 + 3 * sway, _arm_out(side, 8), 0)
        pose[f"ForeArm.{side}"] = (-45, 0, 0)
    pose["Spine"] = (-4 + 2 * sway, 2 * wave(t, 0.25), 0)
    pose["Head"] = (2, 0, 6 * wave(t, 0.1))
    # The character's origin is the seat's place: sit down onto the bench below it.
    pose["offset"] = (0, 0, -SEAT_DROP * weight)
    return pose


def pick_up(t, weight=1.0):
    """Bends down with both hands to the sack and straightens up with it."""
    k = math.sin(math.pi * t)
    pose = rest(12)
    pose["Spine"] = (55 * k, 0, 0)
    pose["Head"] = (-25 * k, 0, 0)
    for side in ("L", "R"):
        pose[f"Thigh.{side}"] = (-40 * k, 0, 0)
        pose[f"Shin.{side}"] = (55 * k, 0, 0)
        pose[f"Foot.{side}"] = (-15 * k, 0, 0)
        pose[f"UpperArm.{side}"] = (-60 * k, _arm_out(side, 12), 0)
        pose[f"ForeArm.{side}"] = (-15 * k, 0, 0)
    pose["offset"] = (0, 0, -0.22 * k * weight)
    return pose


def carry_sack(t, weight=1.0):
    """Arms only (played over the legs): the right hand holds the sack up by its neck at the side,
    the left arm balances."""
    s = wave(t)
    return {
        "UpperArm.R": (-25 + 3 * s, _arm_out("R", 22), 0),
        "ForeArm.R": (-70, 0, 0),
        "Hand.R": (10, 0, 0),
        "UpperArm.L": (8 * s, _arm_out("L", 18), 0),
        "ForeArm.L": (-25, 0, 0),
    }


CARRY_BONES = ("UpperArm.R", "ForeArm.R", "Hand.R", "UpperArm.L", "ForeArm.L")


def present_talk(t, weight=1.0):
    """Holds the gift out to the child with a little bow and a nod."""
    nod = wave(t * 2)
    pose = rest(10)
    pose["Spine"] = (12 + 3 * nod, 0, 0)
    pose["Head"] = (-6 + 6 * nod, 0, 0)
    for side in ("L", "R"):
        pose[f"UpperArm.{side}"] = (-70 - 5 * nod, _arm_out(side, 14), 0)
        pose[f"ForeArm.{side}"] = (-25, 0, _arm_out(side, -10))
    pose["Brow.L"] = (0, -8, 0)
    pose["Brow.R"] = (0, 8, 0)
    return pose


def give(t, weight=1.0):
    """Brings the gift from the chest out to arm's length and holds it there."""
    k = ease(t * 1.6)
    pose = rest(12)
    pose["Spine"] = (14 * k, 0, 0)
    for side in ("L", "R"):
        pose[f"UpperArm.{side}"] = (-35 - 45 * k, _arm_out(side, 16), 0)
        pose[f"ForeArm.{side}"] = (-80 + 60 * k, 0, 0)
    return pose


def attack(t, weight=1.0):
    """A playful snowball throw: wind up, throw, follow through, back."""
    wind = ease(t / 0.4) - ease((t - 0.4) / 0.25) * 1.8 + ease((t - 0.7) / 0.3) * 0.8
    pose = rest(15)
    pose["Spine"] = (-10 * wind, 0, 25 * wind)
    pose["UpperArm.R"] = (100 * wind, _arm_out("R", 30), 0)
    pose["ForeArm.R"] = (-60 * max(0.0, wind), 0, 0)
    pose["UpperArm.L"] = (-40 * wind, _arm_out("L", 30), 0)
    pose["Thigh.L"] = (-20 * wind, 0, 0)
    pose["Thigh.R"] = (15 * wind, 0, 0)
    pose["Shin.R"] = (20 * abs(wind), 0, 0)
    pose["Brow.L"] = (0, -12, 0)
    pose["Brow.R"] = (0, 12, 0)
    return pose


def sad(t, weight=1.0):
    """Slumped shoulders, head down, brows up in the middle, a frown."""
    breath = wave(t)
    pose = rest(3)
    pose["Spine"] = (16 + 2 * breath, 0, 0)
    pose["Head"] = (22, 0, 6 * wave(t, 0.3))
    for side in ("L", "R"):
        pose[f"UpperArm.{side}"] = (-6, _arm_out(side, 3), 0)
        pose[f"ForeArm.{side}"] = (-5, 0, 0)
    pose["Brow.L"] = (0, 22, 0)
    pose["Brow.R"] = (0, -22, 0)
    pose["Mouth"] = (0, 180, 0)
    pose["offset"] = (0, 0, -0.01 + 0.005 * breath)
    return pose


def pointing(t, weight=1.0):
    """Raises the right arm to point ahead and up at what he wants, leaning toward it; held at the end."""
    k = ease(t * 1.5)
    pose = rest(8)
    pose["UpperArm.R"] = (-95 * k, _arm_out("R", 8 + 30 * k), 0)
    pose["ForeArm.R"] = (-10 * k, 0, 0)
    pose["UpperArm.L"] = (10 * k, _arm_out("L", 10), 0)
    pose["Spine"] = (-4 * k, 6 * k, 0)
    pose["Head"] = (-14 * k, 0, 0)
    pose["Brow.L"] = (0, -10 * k, 0)
    pose["Brow.R"] = (0, 10 * k, 0)
    pose["Thigh.R"] = (-10 * k, 0, 0)
    return pose


def shake_head(t, weight=1.0):
    """No: two shakes of the head, hands on the hips."""
    pose = rest(35)
    pose["Head"] = (4, 0, 28 * wave(t * 2))
    for side in ("L", "R"):
        pose[f"ForeArm.{side}"] = (-20, _arm_out(side, -80), 0)
    pose["Spine"] = (-3, 0, 0)
    pose["Brow.L"] = (0, -10, 0)
    pose["Brow.R"] = (0, 10, 0)
    pose["Mouth"] = (0, 180, 0)
    return pose


def cheer(t, weight=1.0):
    """A jump with both arms up, once per clip."""
    hop = max(0.0, math.sin(2 * math.pi * t))
    pose = rest(140 + 20 * hop)
    for side in ("L", "R"):
        pose[f"ForeArm.{side}"] = (0, _arm_out(side, -10 * hop), 0)
        pose[f"Thigh.{side}"] = (-25 * hop, 0, 0)
        pose[f"Shin.{side}"] = (45 * hop, 0, 0)
    pose["Head"] = (-12, 0, 0)
    pose["offset"] = (0, 0, 0.25 * hop * weight)
    return pose
