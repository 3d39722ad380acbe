#!/usr/bin/env python3
"""Checks an exported history of GLOMB rounds, without the game.

    python3 tools/verify/verify_history.py EXPORT.jsonl [--data DATA_FOLDER]

For every round whose server seed is revealed: SHA-256 of the seed must be
the commitment shown before the bet; the unit's key and generator are
derived from it (docs/fairness.md), the unit's draws are made again in the
game's documented order, and what the history says decided the round (cards,
stops, segment, dice, grip, zone) must be what they give; then the payout is
worked out again from the game's published rules and the build's data files.
Prints one line per round that fails and a closing line "N passed, M failed"
(rounds seeded for a test, and a shoe's rounds before the shoe is done, are
counted apart: they carry no revealed seed). Exits 1 when any round fails.
Python's standard library only.
"""
import argparse
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import fair_draws  # noqa: E402
import fair_games  # noqa: E402


def check_round(line, data):
    """The problems of one exported round, as short texts ([] when it passes)."""
    unit = line.get("unit")
    game = line.get("game")
    if not isinstance(unit, dict) or not isinstance(game, str):
        return ["no unit or game"]
    seed = unit.get("server_seed")
    try:
        if fair_draws.commitment(seed) != unit.get("commitment"):
            return ["server seed does not match the commitment"]
    except (TypeError, ValueError):
        return ["server seed is not 64 hex digits"]
    checker = fair_games.CHECKERS.get(game)
    if checker is None:
        return [f"no rules known for game {game!r}"]
    try:
        gen = fair_draws.generator(seed, game, str(unit.get("player_seed")), int(unit.get("nonce")))
        return checker(line, gen, data)
    except KeyError as e:
        return [f"the record has no {e} (an older build's, or damaged)"]
    except (TypeError, ValueError, IndexError) as e:
        return [f"record cannot be read ({type(e).__name__}: {e})"]


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("export", help="a file written by glomb --export-history=FILE")
    parser.add_argument("--data", default=str(Path(__file__).resolve().parents[2] / "data"),
                        help="the build's data folder (default: the repository's data/)")
    args = parser.parse_args(argv)
    data = fair_games.Data(Path(args.data))
    passed = failed = unchecked = 0
    with open(args.export, encoding="utf-8") as f:
        for number, text in enumerate(f, 1):
            if not text.strip():
                continue
            try:
                line = json.loads(text)
            except json.JSONDecodeError:
                print(f"line {number}: not JSON")
                failed += 1
                continue
            unit = line.get("unit") if isinstance(line, dict) else None
            if isinstance(unit, dict) and (unit.get("seeded_for_test") or unit.get("unsealed") or "server_seed" not in unit):
                unchecked += 1
                continue
            problems = check_round(line, data) if isinstance(line, dict) else ["not an object"]
            if problems:
                failed += 1
                where = f"round {line.get('id')} ({line.get('game')}, nonce {unit.get('nonce') if isinstance(unit, dict) else '?'})"
                print(f"{where}: " + "; ".join(problems))
            else:
                passed += 1
    if unchecked:
        print(f"{unchecked} not checked (seeded for a test, drawn outside any unit, or a shoe still in play)")
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
