#!/usr/bin/env python3
"""Count the vowel harmony verdicts of every word of a corpus on a Dask cluster.

    dask_corpus.py [--scheduler ADDRESS] [--workers N] [--rule RULE]
                   [--explain] [--top N] FILE...

The FILEs (UTF-8 text) are read as a dask.bag of lines; the workers check
every word, and the counts are printed as `uyum-check -w -c` prints them.
With --top N, the N words that break a rule most often follow, after an
empty line, with their counts. Without --scheduler, a LocalCluster of N
worker processes (default 2) runs on this machine.
"""

import argparse
import collections
import sys

import dask.bag
import distributed

import uyum

# The order of uyum-check -c; ISTISNA and BILINMIYOR, and the count of each
# reason, only with --explain.
VERDICTS = ["UYAR", "AYKIRI", "ISTISNA", "BILINMIYOR", "TEK", "YOK"]
EXPLAINED_ONLY = ("ISTISNA", "BILINMIYOR")
REASONS = list(uyum.REASONS)


def summarise(lines, rule, explain):
    """The verdict counts of the words of some lines, the breaches each reason
    explained, and how often each breaking word occurs."""
    verdicts = collections.Counter()
    reasons = collections.Counter()
    breaking = collections.Counter()
    for line in lines:
        for word in uyum.check_text(line, rule=rule, explain=explain):
            verdicts[word.result.verdict] += 1
            if word.result.verdict == "AYKIRI":
                breaking[word.text] += 1
            if explain and word.result.verdict in ("AYKIRI",) + EXPLAINED_ONLY:
                reasons.update(b.reason for b in word.result.breaches if b.reason)
    return [(verdicts, reasons, breaking)]


def main(argv=None):
    parser = argparse.ArgumentParser(description="Count the vowel harmony verdicts of a corpus on a Dask cluster.")
    parser.add_argument("files", nargs="+", metavar="FILE", help="UTF-8 text files")
    parser.add_argument("--scheduler", metavar="ADDRESS", help="a running scheduler, such as tcp://host:8786")
    parser.add_argument("--workers", type=int, default=2, metavar="N", help="local worker processes (default 2)")
    parser.add_argument("--rule", choices=["minor", "major", "both"], default="both",
                        help="the rules, as uyum-check -w takes them (default both)")
    parser.add_argument("--explain", action="store_true", help="tell known exceptions from real breaches")
    parser.add_argument("--top", type=int, default=0, metavar="N", help="also print the N most frequent breaking words")
    args = parser.parse_args(argv)

    if args.scheduler:
        client = distributed.Client(args.scheduler)
        cluster = None
    else:
        cluster = distributed.LocalCluster(n_workers=args.workers, threads_per_worker=1, dashboard_address=None)
        client = distributed.Client(cluster)
    try:
        lines = dask.bag.read_text(args.files, encoding="utf-8", blocksize="16MiB")
        parts = lines.map_partitions(summarise, args.rule, args.explain).compute()
    finally:
        client.close()
        if cluster is not None:
            cluster.close()

    verdicts = collections.Counter()
    reasons = collections.Counter()
    breaking = collections.Counter()
    for part_verdicts, part_reasons, part_breaking in parts:
        verdicts.update(part_verdicts)
        reasons.update(part_reasons)
        breaking.update(part_breaking)
    out = []
    for name in VERDICTS:
        if name in EXPLAINED_ONLY and not args.explain:
            continue
        out.append(f"{name}\t{verdicts[name]}")
    out.append(f"TOPLAM\t{sum(verdicts.values())}")
    if args.explain:
        out.extend(f"{reason}\t{reasons[reason]}" for reason in REASONS)
    if args.top > 0:
        out.append("")
        for word, count in sorted(breaking.items(), key=lambda item: (-item[1], item[0]))[: args.top]:
            out.append(f"{word}\t{count}")
    print("\n".join(out))
    return 0


if __name__ == "__main__":
    sys.exit(main())
