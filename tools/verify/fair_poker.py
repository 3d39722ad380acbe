"""Hold'em showdowns worked out from the cards and the chips: the best
five-card hand of each seat, the main and side pots, the rake and who is
paid what. Card codes are suit * 13 + rank, rank 0 the two and 12 the ace."""
import math
from itertools import combinations

ACE = 12
RAKE_EPSILON = 1e-9


def rank5(cards):
    """A five-card hand as a tuple that orders hands: (category, tie-break ranks...)."""
    ranks = sorted((c % 13 for c in cards), reverse=True)
    flush = len({c // 13 for c in cards}) == 1
    distinct = sorted(set(ranks), reverse=True)
    high = None
    if len(distinct) == 5:
        if distinct[0] - distinct[4] == 4:
            high = distinct[0]
        elif distinct == [ACE, 3, 2, 1, 0]:  # ace to five: the five is high
            high = 3
    if flush and high is not None:
        return (8, high)
    # Groups by size, then by rank: four, three, pairs, singles.
    groups = sorted(((ranks.count(r), r) for r in distinct), reverse=True)
    shape = [n for n, _ in groups]
    order = [r for _, r in groups]
    if shape[0] == 4:
        return (7, *order)
    if shape[:2] == [3, 2]:
        return (6, *order)
    if flush:
        return (5, *ranks)
    if high is not None:
        return (4, high)
    if shape[0] == 3:
        return (3, *order)
    if shape[:2] == [2, 2]:
        return (2, *order)
    if shape[0] == 2:
        return (1, *order)
    return (0, *ranks)


def best5(cards):
    return max(rank5(five) for five in combinations(cards, 5))


def return_uncalled(contrib, folded):
    """Chips nobody called go back: the top seat's excess over the next, and
    anything above what every seat still in has put in."""
    contrib = list(contrib)
    top = max(range(len(contrib)), key=lambda s: (contrib[s], -s))
    second = max((c for s, c in enumerate(contrib) if s != top), default=0)
    if contrib and contrib[top] > second:
        contrib[top] = second
    reach = max((c for s, c in enumerate(contrib) if not folded[s]), default=0)
    return [min(c, reach) for c in contrib]


def rake_for(pot, board, rules, bb):
    if len(board) < 3:  # no flop, no rake
        return 0
    share = math.floor(pot * rules["rake_pct"] + RAKE_EPSILON)
    return max(0, min(share, rules["rake_cap_bb"] * bb, pot))


def showdown(holes, board, folded, contrib, rules, bb):
    """What each seat is paid, and the rake."""
    n = len(contrib)
    contrib = return_uncalled(contrib, folded)
    pot = sum(contrib)
    rake = rake_for(pot, board, rules, bb)
    paid = [0] * n
    in_hand = [s for s in range(n) if not folded[s] and holes[s]]
    if len(in_hand) == 1:
        paid[in_hand[0]] = pot - rake
        return paid, rake
    hands = {s: best5(list(holes[s]) + list(board)) for s in in_hand}
    owed, below = rake, 0
    for level in sorted({c for c in contrib if c > 0}):
        chips = sum(max(0, min(c, level) - below) for c in contrib)
        below = level
        taken = min(owed, chips)  # the rake comes out of the lowest pots first
        owed -= taken
        chips -= taken
        eligible = [s for s in in_hand if contrib[s] >= level]
        if not eligible:
            continue
        best = max(hands[s] for s in eligible)
        sharers = [s for s in eligible if hands[s] == best]
        for s in sharers:
            paid[s] += chips // len(sharers)
        paid[sharers[0]] += chips % len(sharers)  # odd chips: the lowest seat
    return paid, rake
