#!/usr/bin/env python3
"""Searches aims over the headless game until a level is won, and writes the winning script.

    tools/solve_level.py Level7                 # writes tests/play/scripts/level7_win.script
    tools/solve_level.py Level30 --out my.script --beam 4 --jobs 6

Each try is a whole headless run from the level's start (seeded, so a run replays exactly): the
aims found so far, one more aim, then a dump of the scene. Candidate aims point at every living
enemy (and a little to either side of it) and all round the compass, to reach a better spot; the
search keeps the few best plays (most enemies down, hero alive) and goes on from them. The script
written is replayed twice and must win both times, and also with every aim a frame early or late,
so that it wins the level however the game came to its start. `--check` tests a script so.
"""
import argparse
import concurrent.futures
import json
import math
import os
import shutil
import sqlite3
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
ORDER = os.path.join(ROOT, "assets", "configs", "LevelOrderConfig.json")
SCRIPTS = os.path.join(ROOT, "tests", "play", "scripts")

AIM_PIXELS = 300.0
HERO_CENTRE = 0.3        # the hero's centre above its feet
ENEMY_CENTRE = 0.53      # an ordinary enemy's chest above its feet
BOSS_CENTRE = 1.0
BOSSES = ("RhinoRunner", "Venom", "Hulk", "Electro")
SETTLE = 2.0             # seconds after an aim before the next one (longer while the hero still flies)
LONG_SETTLE = 3.4
OFFSETS = (0.0, -4.0, 4.0, -9.0, 9.0)
COMPASS = 24
WIN_TAIL = 3.0           # seconds the written script runs on after the win
FRAME = 1.0 / 60.0


def level_index(prefab):
    sequence = json.load(open(ORDER))["levelSequence"]
    for i, entry in enumerate(sequence):
        if entry["prefabName"] == prefab:
            return i
    sys.exit(f"solve_level: {prefab} is not in {ORDER}")


def seed_store(folder, index):
    db = sqlite3.connect(os.path.join(folder, "prefs.db"))
    db.execute("CREATE TABLE prefs(key TEXT PRIMARY KEY, kind TEXT NOT NULL, value)")
    db.executemany("INSERT INTO prefs VALUES(?, 'int', ?)", [("CurrentLevel", index), ("UnlockedMaxLevel", index)])
    db.commit()
    db.close()


def script_text(prefab, index, aims, quit_at, header=()):
    lines = [f"# {line}" for line in header]
    if index > 0:
        lines.append("1.50 press StartGameButton   # the level waits behind the home screen")
    for t, dx, dy, note in aims:
        lines.append(f"{t:.2f} aim {dx:.1f} {dy:.1f}" + (f"   # {note}" if note else ""))
    lines.append(f"{quit_at:.2f} quit")
    return "\n".join(lines) + "\n"


def walk(o):
    yield o
    for c in o.get("children", []):
        yield from walk(c)


def read_dump(path, prefab):
    objects = json.load(open(path))["objects"]
    state = {"state": None, "hero": None, "moving": False, "dead": False, "enemies": []}
    for o in objects:
        for c in o.get("components", []):
            if c["type"].endswith("GameStateManager"):
                state["state"] = c.get("currentGameState")
    level = next((o for o in objects if o["name"] == prefab), None)
    if not level:
        return state
    for o in walk(level):
        for c in o.get("components", []):
            if c["type"].endswith("::Hero"):
                state["hero"] = o["position"]
                state["moving"] = c.get("moving", False)
                state["dead"] = c.get("dead", False)
            elif "isHit" in c and o.get("tag") == "Enemy":
                boss = any(b in c["type"] for b in BOSSES)
                state["enemies"].append({"name": o["name"], "position": o["position"], "hit": c["isHit"], "boss": boss})
    return state


class Game:
    def __init__(self, binary, prefab, index, work):
        self.binary, self.prefab, self.index, self.work = binary, prefab, index, work
        self.seeded = os.path.join(work, "seed")
        os.makedirs(self.seeded)
        seed_store(self.seeded, index)
        self.count = 0

    def run(self, aims, quit_at):
        self.count += 1
        folder = tempfile.mkdtemp(dir=self.work)
        try:
            shutil.copy(os.path.join(self.seeded, "prefs.db"), folder)
            script = os.path.join(folder, "play.script")
            dump = os.path.join(folder, "dump.json")
            open(script, "w").write(script_text(self.prefab, self.index, aims, quit_at))
            subprocess.run([self.binary, "--data-dir", folder, "--script", script, "--dump", dump],
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, timeout=120)
            return read_dump(dump, self.prefab) if os.path.exists(dump) else None
        finally:
            shutil.rmtree(folder, ignore_errors=True)


def shifted(aims, by):
    return [(t + by, dx, dy, note) for t, dx, dy, note in aims]


def robust(game, aims, quit_at):
    """A win that also comes a frame earlier or later: the same play in a game whose physics
    took another path to the same start (the whole order in one run) still wins."""
    for by in (-FRAME, FRAME):
        state = game.run(shifted(aims, by), quit_at + by)
        if not state or state["state"] != "Victory":
            return False
    return True


def alive(state):
    return [e for e in state["enemies"] if not e["hit"]]


def candidates(state):
    hx, hy = state["hero"][0], state["hero"][1] + HERO_CENTRE
    found = []
    for e in alive(state):
        ex, ey = centre(e)
        base = math.degrees(math.atan2(ey - hy, ex - hx))
        found += [(base + off, f"at {e['name']}" if off == 0 else "") for off in OFFSETS]
    found += [(360.0 * k / COMPASS, "") for k in range(COMPASS)]
    aims = []
    seen = set()
    for angle, note in found:
        dx = round(AIM_PIXELS * math.cos(math.radians(angle)), 1)
        dy = round(AIM_PIXELS * math.sin(math.radians(angle)), 1)
        if (dx, dy) not in seen:
            seen.add((dx, dy))
            aims.append((dx, dy, note))
    return aims


def centre(e):
    return e["position"][0], e["position"][1] + (BOSS_CENTRE if e["boss"] else ENEMY_CENTRE)


def score(state):
    """Enemies down first; among equals, the play that left the hero nearest a living enemy."""
    hx, hy = state["hero"][0], state["hero"][1] + HERO_CENTRE
    nearest = min((math.hypot(ex - hx, ey - hy) for ex, ey in map(centre, alive(state))), default=0.0)
    return (len(state["enemies"]) - len(alive(state))) * 100.0 - nearest


def solve(game, start, beam, jobs, depth):
    first = game.run([], start)
    if not first or first["hero"] is None:
        sys.exit("solve_level: the level did not load")
    frontier = [([], start, first)]
    best_down, stalled = 0, 0
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for step in range(depth):
            tries = []
            for aims, t, state in frontier:
                for dx, dy, note in candidates(state):
                    tries.append((aims + [(t, dx, dy, note)], t))
            results = list(pool.map(lambda a: (a, settle(game, *a)), tries))
            grown = []
            for (aims, t), (state, quit_at) in results:
                if not state or state["dead"] or state["state"] == "Defeat" or state["hero"] is None:
                    continue
                if state["state"] == "Victory":
                    if robust(game, aims, quit_at):
                        return aims, quit_at
                    continue
                grown.append((score(state), aims, quit_at, state))
            grown.sort(key=lambda g: -g[0])
            best = len(grown[0][3]["enemies"]) - len(alive(grown[0][3])) if grown else 0
            stalled = stalled + 1 if best <= best_down else 0
            best_down = max(best_down, best)
            # No enemy down for a while: keep more plays, from spots further apart, to get round
            # a shield or up to another floor.
            width = min(beam * (1 + stalled), 4 * beam)
            frontier, places = [], set()
            for value, aims, quit_at, state in grown:
                down = len(state["enemies"]) - len(alive(state))
                place = (down, round(state["hero"][0] * 2 / (1 + stalled)), round(state["hero"][1] * 2 / (1 + stalled)))
                if place not in places:
                    places.add(place)
                    frontier.append((aims, quit_at, state))
                if len(frontier) >= width:
                    break
            print(f"step {step + 1}: {len(tries)} tries, best {best} down, {game.count} runs", file=sys.stderr)
            if not frontier:
                break
    return None, None


def settle(game, aims, t):
    state = game.run(aims, t + SETTLE)
    if state and state["moving"] and not state["dead"]:
        return game.run(aims, t + LONG_SETTLE), t + LONG_SETTLE
    return state, t + SETTLE


def check(game, script):
    aims, quit_at = [], None
    for line in open(script):
        words = line.split("#")[0].split()
        if len(words) >= 4 and words[1] == "aim":
            aims.append((float(words[0]), float(words[2]), float(words[3]), ""))
        elif len(words) == 2 and words[1] == "quit":
            quit_at = float(words[0])
    state = game.run(aims, quit_at) if quit_at else None
    return bool(state and state["state"] == "Victory" and robust(game, aims, quit_at))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("level", help="a level template name of the order, such as Level7")
    parser.add_argument("--out", help="the script to write (default tests/play/scripts/levelN_win.script)")
    parser.add_argument("--game", default=os.path.join(ROOT, "build", "app", "tarrowin-headless"))
    parser.add_argument("--beam", type=int, default=4, help="plays kept at each step")
    parser.add_argument("--jobs", type=int, default=6, help="headless runs at once")
    parser.add_argument("--depth", type=int, default=14, help="most aims")
    parser.add_argument("--start", type=float, help="time of the first aim (default: once the camera has settled)")
    parser.add_argument("--check", action="store_true", help="only check that the level's script wins, also a frame off")
    args = parser.parse_args()

    index = level_index(args.level)
    start = args.start if args.start is not None else (2.0 if index == 0 else 2.4)
    out = args.out or os.path.join(SCRIPTS, args.level.lower() + "_win.script")
    with tempfile.TemporaryDirectory() as work:
        game = Game(args.game, args.level, index, work)
        if args.check:
            sys.exit(0 if check(game, out) else f"solve_level: {out} does not win {args.level} a frame off")
        aims, win_at = solve(game, start, args.beam, args.jobs, args.depth)
        if not aims:
            sys.exit(f"solve_level: no win found for {args.level} in {game.count} runs")
        quit_at = win_at + WIN_TAIL
        for replay in range(2):
            state = game.run(aims, quit_at)
            if not state or state["state"] != "Victory":
                sys.exit(f"solve_level: replay {replay + 1} of the win did not win")
        header = [f"{args.level}: found by tools/solve_level.py; each aim is",
                  "a flight from where the hero stands, the note names the enemy aimed at."]
        open(out, "w").write(script_text(args.level, index, aims, quit_at, header))
        print(f"{out}: {len(aims)} aims, won at {win_at:.2f} s, {game.count} runs")


if __name__ == "__main__":
    main()
