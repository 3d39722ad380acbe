"""Checks generated rounds (tests/tools/verifier_rules_test.cpp) against the
verifier's own working-out of their payouts, and prints each disagreement
and a closing line "N cases, disagree: M".

    python3 verifier_rules_check.py CASES.jsonl REPOSITORY
"""
import json
import sys
from pathlib import Path

root = Path(sys.argv[2])
sys.path.insert(0, str(root / "tools" / "verify"))
import fair_draws  # noqa: E402
import fair_dozer  # noqa: E402
import fair_games  # noqa: E402
import fair_poker  # noqa: E402

data = fair_games.Data(root / "data")
cases = disagree = 0
with open(sys.argv[1], encoding="utf-8") as f:
    for number, text in enumerate(f, 1):
        case = json.loads(text)
        cases += 1
        game = case["game"]
        if game == "poker":
            paid, _ = fair_poker.showdown(case["holes"], case["board"], case["folded"],
                                          case["contrib"], data["poker.json"], case["bb"])
            got, wanted = paid, case["paid"]
        elif game == "dozer":
            shelf = fair_dozer.Shelf(data["dozer.json"], case["shelf"])
            gen = fair_draws.Generator(bytes.fromhex(case["key"]))
            bolt, x, gone = shelf.drop(case["lane"], case["bet"], gen)
            got = [bolt, x, [list(t) for t in gone]]
            wanted = [case["bolt"], case["x"], case["fell"]]
        else:
            problems = []
            paid = fair_games._blackjack_payout(case, data["blackjack.json"], problems)
            got, wanted = [paid, problems], [case["paid"], []]
        if got != wanted:
            disagree += 1
            print(f"case {number} ({game}): the verifier gives {got}, the game {wanted}")
print(f"{cases} cases, disagree: {disagree}")
sys.exit(1 if disagree else 0)
