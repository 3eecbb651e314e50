#!/usr/bin/env python3
"""The win rate of the games after each look-ahead guess that came out safe, by what its
outcome showed (round twelve of docs/experiments.md).

usage: round12-worth-table.py LOG

LOG is written by a build with docs/experiments/round12-worth.patch and TV_LOG=LOG set: one row
per look-ahead guess that came out safe, "index chance proved undecided nextsafe secondsafe
shown guesssafe worth won".
"""
import collections
import sys


def stage(shown):
    return "open<=10" if shown <= 10 else "open<=40" if shown <= 40 else "mid<=100" if shown <= 100 else "late"


def main(path):
    rows = []
    for line in open(path):
        p = line.split()
        if len(p) == 10:
            rows.append((int(p[2]), float(p[4]), int(p[6]), float(p[8]), int(p[9])))
    print(len(rows), "rows")
    tab = collections.defaultdict(lambda: [0, 0, 0.0])
    for proved, nextsafe, shown, worth, won in rows:
        if proved == 0:
            key = (stage(shown), "p0", round(nextsafe * 20) / 20)
        elif proved == 1:
            key = (stage(shown), "p1", round(nextsafe * 10) / 10)
        else:
            key = (stage(shown), "p2+", "2" if proved == 2 else "3-4" if proved <= 4 else "5-9" if proved <= 9 else "10+")
        t = tab[key]
        t[0] += 1
        t[1] += won
        t[2] += worth
    for st in ["open<=10", "open<=40", "mid<=100", "late"]:
        two = [tab[k] for k in tab if k[0] == st and k[1] == "p2+"]
        base = sum(t[1] for t in two) / max(1, sum(t[0] for t in two))
        print(f"== {st}: two or more proved cells win {base:.4f}")
        for k in sorted(k for k in tab if k[0] == st):
            n, w, worth = tab[k]
            if n >= 300:
                print(f"  {k[1]:>4} {str(k[2]):>5} n={n:7d} win={w / n:.4f} ratio={w / n / base:.3f} worth={worth / n:.3f}")


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__.strip().splitlines()[3])
    main(sys.argv[1])
