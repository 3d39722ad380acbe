"""The coin pusher's shelf, played again: a drop lands on the shelf the
round recorded and the pusher's settling is worked out step by step, in
the game's order and its double-precision arithmetic, so the tokens it
pushes over the front and off the sides come out the same."""
import math

MAX_PASSES = 5
FLAT_DY = 0.5  # two touching tokens closer than this in y are side by side


class Shelf:
    def __init__(self, rules, state):
        self.rules = rules
        self.t = int(state["t"])
        tokens = state["c"]
        self.xs = [float(tok[0]) for tok in tokens]
        self.ys = [float(tok[1]) for tok in tokens]
        self.vs = [int(tok[2]) for tok in tokens]
        self.ks = [int(tok[3]) for tok in tokens]
        self.order = [int(i) for i in state["order"]]
        if sorted(self.order) != list(range(len(tokens))):
            raise ValueError("the shelf's order does not name each token once")
        self.face = self.face_at(self.t)

    def face_at(self, p):
        rules = self.rules
        span = float(rules["push_max"]) - float(rules["push_min"])
        k = float(rules["k"])
        if p <= rules["k"]:
            return float(rules["push_min"]) + span * float(p) / k
        return float(rules["push_max"]) - span * float(p - rules["k"]) / k

    def sort_order(self):
        # Insertion sort by y: ties keep their order, as in the game.
        order, ys = self.order, self.ys
        for a in range(1, len(order)):
            item = order[a]
            y = ys[item]
            b = a
            while b > 0 and y < ys[order[b - 1]]:
                order[b] = order[b - 1]
                b -= 1
            order[b] = item

    def apply_walls(self):
        r, w, until = float(self.rules["r"]), float(self.rules["w"]), float(self.rules["wall_until"])
        lo, hi = r, w - r
        for i in range(len(self.xs)):
            if self.ys[i] <= until:
                x = self.xs[i]
                self.xs[i] = lo if x < lo else hi if hi < x else x

    def settle(self):
        xs, ys = self.xs, self.ys
        r = float(self.rules["r"])
        min_y = self.face + r
        diameter = 2.0 * r
        diameter2 = diameter * diameter
        for i in range(len(ys)):
            if ys[i] < min_y:
                ys[i] = min_y
        self.apply_walls()
        n = len(self.order)
        for _ in range(MAX_PASSES):
            self.sort_order()
            moved = False
            for a in range(n):
                i = self.order[a]
                for b in range(a + 1, n):
                    j = self.order[b]
                    dy = ys[j] - ys[i]
                    if dy >= diameter:
                        break
                    dx = xs[j] - xs[i]
                    dist2 = dx * dx + dy * dy
                    if dist2 >= diameter2:
                        continue
                    moved = True
                    dist, nx, ny = 0.0, (1.0 if i < j else -1.0), 0.0
                    if dist2 > 1e-9:
                        dist = math.sqrt(dist2)
                        nx = dx / dist
                        ny = dy / dist
                    overlap = diameter - dist
                    if abs(dy) < FLAT_DY:  # side by side: they part sideways, half each
                        xs[i] -= nx * overlap / 2.0
                        xs[j] += nx * overlap / 2.0
                    else:  # the token further forward takes the whole push
                        xs[j] += nx * overlap
                        ys[j] += ny * overlap
            for k in range(len(ys)):
                ys[k] = max(ys[k], min_y)
            self.apply_walls()
            if not moved:
                break

    def cull(self):
        """The tokens that leave, in token order: (value, bolt, over the side)."""
        rules = self.rules
        gone = []
        for i in range(len(self.xs)):
            x, y = self.xs[i], self.ys[i]
            if y > rules["d"]:  # past the front pays, even over a gutter
                gone.append((self.vs[i], self.ks[i] == 1, False))
            elif y > rules["wall_until"] and (x < rules["gutter"] or x > rules["w"] - rules["gutter"]):
                gone.append((self.vs[i], self.ks[i] == 1, True))
        return gone

    def drop(self, lane, bet, gen):
        """Drops a token of `bet` into `lane`, drawing from `gen`; returns
        (bolt, x, the tokens that left)."""
        rules = self.rules
        bolt = gen.randf() < 1.0 / float(rules["bolt_odds"])
        x = float(rules["lane_x"][lane]) + (2.0 * gen.randf() - 1.0) * float(rules["jitter"])
        y = max(float(rules["drop_y"]), self.face + float(rules["r"]))
        self.xs.append(x)
        self.ys.append(y)
        self.vs.append(bet * rules["bolt_pay"] if bolt else bet)
        self.ks.append(1 if bolt else 0)
        self.order.append(len(self.xs) - 1)
        self.sort_order()
        self.settle()
        return bolt, x, self.cull()
