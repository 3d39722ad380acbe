"""Each game's draws in the order docs/fairness.md gives, and its payout by
its published rules and the build's data files. A checker takes an exported
round, the unit's generator and the data, and returns its problems."""
import json
import math

import fair_dozer
import fair_poker


class Data:
    """The build's data files, read once each."""

    def __init__(self, folder):
        self.folder = folder
        self._files = {}

    def __getitem__(self, name):
        if name not in self._files:
            with open(self.folder / name, encoding="utf-8") as f:
                self._files[name] = json.load(f)
        return self._files[name]


def _compare(problems, what, recorded, derived):
    if recorded != derived:
        problems.append(f"{what} recorded {recorded}, derived {derived}")


def check_slots(line, gen, data):
    machine = data["slots_3reel.json"]
    strips = machine["strips"]
    stops = [gen.randi_range(0, len(strip) - 1) for strip in strips]
    symbols = [strip[stop] for strip, stop in zip(strips, stops)]
    what = line["what"]
    problems = []
    _compare(problems, "stops", what["stops"], stops)
    _compare(problems, "symbols", what["symbols"], symbols)
    # The first line of the pay table the symbols fit, in order; then the
    # lines that count symbols in any order (an exact count each).
    pays = 0
    for entry in machine["paytable"]:
        if "match" in entry and entry["match"] == symbols:
            pays = entry["pays"]
            break
    else:
        for entry in machine["paytable"]:
            if "count" in entry and all(symbols.count(s) == n for s, n in entry["count"].items()):
                pays = entry["pays"]
                break
    bet = line["stake"] * (2 if what.get("lucky") else 1)
    _compare(problems, "payout", line["payout"], pays * bet)
    return problems


def check_wheel(line, gen, data):
    segments = data["wheel.json"]["segments"]
    segment = gen.randi_range(0, len(segments) - 1)
    what = line["what"]
    problems = []
    _compare(problems, "segment", what["segment"], segment)
    _compare(problems, "multiplier", what["multiplier"], segments[segment])
    _compare(problems, "payout", line["payout"], segments[segment] * line["stake"])
    return problems


def check_dice(line, gen, data):
    rules = data["dice.json"]
    dice = [gen.randi_range(1, 6), gen.randi_range(1, 6)]
    what = line["what"]
    problems = []
    _compare(problems, "dice", what["dice"], dice)
    total = sum(dice)
    point = what["point_before"]
    natural, craps, pays = rules["pass"]["natural"], rules["pass"]["craps"], rules["pass"]["pays"]
    if point == 0:  # a come-out roll
        result = "win" if total in natural else "lose" if total in craps else "point"
    else:  # the point is tested before the seven
        result = "win" if total == point else "lose" if total == 7 else "hold"
    _compare(problems, "pass result", what["pass"], result)
    pass_return = what["pass_stake"] * (1 + pays) if result == "win" else 0
    field_win = rules["field"]["win"]
    field_mult = 1 + field_win[str(total)] if str(total) in field_win else 0
    field_return = what["field_stake"] * field_mult
    _compare(problems, "pass return", what["pass_return"], pass_return)
    _compare(problems, "field return", what["field_return"], field_return)
    _compare(problems, "payout", line["payout"], pass_return + field_return)
    return problems


def check_claw(line, gen, data):
    rules = data["claw.json"]
    what = line["what"]
    before = what["before"]
    n = len(before)
    x = what["x"]
    slot = min(max(int(x * n // 1), 0), n - 1)
    offset = abs(x * n - (slot + 0.5)) / 0.5
    grip = rules["grip"]["centre"] if offset <= rules["centre_frac"] else rules["grip"]["edge"]
    problems = []
    _compare(problems, "slot", what["slot"], slot)
    _compare(problems, "grip", what["grip"], grip)
    held = gen.randf() < grip
    _compare(problems, "held", what["held"], held)
    value = before[slot]
    _compare(problems, "prize", what["value"], value)
    if held:
        _compare(problems, "prizes after the grab", what["after"], gen.shuffle(before))
    else:
        lo, hi = rules["slip"]
        _compare(problems, "slip", what["slip"], lo + (hi - lo) * gen.randf())
        _compare(problems, "prizes after the drop", what["after"], before)
    _compare(problems, "payout", line["payout"], value * line["stake"] if held else 0)
    return problems


def check_dozer(line, gen, data):
    rules = data["dozer.json"]
    what = line["what"]
    # The drop lands on the shelf as it was and the push is played again:
    # what went over the front and off the sides must be what it gives.
    shelf = fair_dozer.Shelf(rules, what["shelf"])
    bolt, x, gone = shelf.drop(what["lane"], line["stake"], gen)
    problems = []
    _compare(problems, "bolt", what["bolt"], bolt)
    _compare(problems, "where the token fell", what["x"], x)
    recorded = [(t["value"], t["bolt"], t["side"]) for t in what["fell"]]
    _compare(problems, "tokens pushed off", recorded, gone)
    front = sum(value for value, _, side in gone if not side)
    _compare(problems, "payout", line["payout"], front)
    return problems


def _sweep(t, speed):
    import math
    sweeps = t * speed
    phase = sweeps - math.floor(sweeps)
    return 2.0 * phase if phase < 0.5 else 2.0 * (1.0 - phase)


def check_salvage(line, gen, data):
    tier = data["salvage.json"]["tiers"][line["what"]["tier"]]
    width = min(max(tier["zone"], 0.0), 1.0)
    problems = []

    def zone():
        start = gen.randf() * (1.0 - width)
        return [start, start + width]

    current = zone()
    speed = tier["speed"]
    hits = 0
    paid = 0
    for k, tap in enumerate(line["what"]["taps"]):
        _compare(problems, f"zone of tap {k + 1}", tap["zone"], current)
        p = _sweep(tap["t"], speed)
        if tap["result"] == "forgiven":  # a lockpick forgave a miss
            if current[0] <= p <= current[1]:
                problems.append(f"tap {k + 1} was forgiven inside its zone")
            continue
        inside = current[0] <= p <= current[1]
        if not inside:
            result = "miss"
        else:
            hits += 1
            result = "open" if hits >= tier["clicks"] else "hit"
        _compare(problems, f"tap {k + 1}", tap["result"], result)
        if result == "hit":
            speed += tier["speed_step"]
            current = zone()
        if result == "open":
            paid = tier["pays"]
    _compare(problems, "payout", line["payout"], paid)
    return problems


def _counted(cards):
    out = {}
    for c in cards:
        out[c] = out.get(c, 0) + 1
    return out


def hand_total(cards):
    """A blackjack hand's total, its aces counted 11 while that keeps it at
    21 or under; and whether an ace still counts 11 (a soft total)."""
    total, aces_high = 0, 0
    for c in cards:
        r = c % 13
        if r == 12:
            total += 11
            aces_high += 1
        else:
            total += 10 if r >= 8 else r + 2
    while total > 21 and aces_high:
        total -= 10
        aces_high -= 1
    return total, aces_high > 0


def _blackjack_payout(what, rules, problems):
    """Each hand's result by the cards, and the round's payout."""
    hands, bets, dealer = what["hands"], what["bets"], what["dealer"]
    if len(bets) != len(hands):
        problems.append(f"{len(bets)} stakes recorded for {len(hands)} hands")
        return 0
    dealer_natural = len(dealer) == 2 and hand_total(dealer)[0] == 21
    # The dealer looks for a natural before anything is played: only the
    # first hand as dealt can be one.
    dealt_natural = (len(hands) == 1 and not what["redealt"] and len(hands[0]) == 2
                     and hand_total(hands[0])[0] == 21)
    if dealer_natural or dealt_natural:
        if len(dealer) != 2:
            problems.append("the dealer drew to a round its natural had already ended")
        results = ["push" if dealt_natural and dealer_natural else
                   "blackjack" if dealt_natural else "lose"]
    else:
        standing = any(hand_total(h)[0] <= 21 for h in hands)
        # The dealer draws below 17 (and on a soft 17 unless it stands
        # there), only while some hand stands; never once it should stop.
        for n in range(2, len(dealer) + 1):
            total, soft = hand_total(dealer[:n])
            draws = standing and (total < 17 or (total == 17 and soft and not rules["dealer_stands_soft17"]))
            if draws != (n < len(dealer)):
                problems.append(f"the dealer {'stopped' if draws else 'drew'} on {total}")
                break
        dealer_total = hand_total(dealer)[0]
        results = []
        for hand in hands:
            total = hand_total(hand)[0]
            if total > 21:
                results.append("lose")
            elif dealer_total > 21 or total > dealer_total:
                results.append("win")
            else:
                results.append("push" if total == dealer_total else "lose")
    paid = 3 * what["insurance"] if dealer_natural and what["insurance"] > 0 else 0
    for result, bet in zip(results, bets):
        if result == "win":
            paid += 2 * bet
        elif result == "push":
            paid += bet
        elif result == "blackjack":
            paid += bet + math.floor(bet * rules["blackjack_pays"] + 1e-9)
    return paid


def check_blackjack(line, gen, data):
    rules = data["blackjack.json"]
    shoe = gen.shuffle([c for _ in range(rules["decks"]) for c in range(52)])
    drawn_order = list(reversed(shoe))  # the shoe is dealt from its back
    what = line["what"]
    seen = [c for hand in what["hands"] for c in hand] + list(what["dealer"]) + list(what["redealt"])
    start = len(shoe) - what["shoe_left"] - len(seen)
    problems = []
    if start < 0:
        return [f"the round used more cards ({len(seen)}) than the shoe had left"]
    dealt = drawn_order[start:start + len(seen)]
    if _counted(seen) != _counted(dealt):
        problems.append(f"cards recorded {sorted(seen)}, the shoe gives {sorted(dealt)}")
    else:
        if not what["redealt"]:
            # The deal itself: player, dealer, player, dealer. A split moves
            # the player's second card to the head of a hand of its own.
            hands, dealer = what["hands"], what["dealer"]
            _compare(problems, "the first four cards", [hands[0][0], dealer[0], dealer[1]],
                     [dealt[0], dealt[1], dealt[3]])
            seconds = [hands[0][1]] if len(hands) == 1 else [h[0] for h in hands[1:]]
            if dealt[2] not in seconds:
                problems.append(f"the player's second card {dealt[2]} is in no hand's place")
        # The dealer plays last: its draws are the round's last cards.
        drawn = len(what["dealer"]) - 2
        if drawn > 0:
            _compare(problems, "the dealer's draws", what["dealer"][2:], dealt[len(dealt) - drawn:])
    _compare(problems, "stake", line["stake"], sum(what["bets"]) + what["insurance"])
    _compare(problems, "payout", line["payout"], _blackjack_payout(what, rules, problems))
    return problems


def check_poker(line, gen, data):
    deck = gen.shuffle(list(range(52)))
    what = line["what"]
    problems = []
    for seat, hole in enumerate(what["holes"]):
        if not hole:
            continue
        derived = [deck.pop(), deck.pop()]
        _compare(problems, f"seat {seat}'s hole cards", hole, derived)
    board = [deck.pop() for _ in what["board"]]
    _compare(problems, "board", what["board"], board)
    # The pots shared out again from the cards and what each seat put in.
    paid, _ = fair_poker.showdown(what["holes"], what["board"], what["folded"], what["contrib"],
                                  data["poker.json"], what["bb"])
    _compare(problems, "chips paid", what["paid"], paid)
    _compare(problems, "stake", line["stake"], what["contrib"][0])
    _compare(problems, "payout", line["payout"], paid[0])
    return problems


CHECKERS = {
    "slots": check_slots,
    "wheel": check_wheel,
    "dice": check_dice,
    "claw": check_claw,
    "dozer": check_dozer,
    "salvage": check_salvage,
    "blackjack": check_blackjack,
    "poker": check_poker,
}
