#!/usr/bin/env python3
"""How well `hmf top` tells its best names apart, over a grid of requests.

For every surname, sex, birth time and length (1, 2 and the default) it runs
`hmf top ... --json` and reads the best 20: how many names share the top 品评 figure and how many
different characters the list uses. It prints one line per list that breaks a limit (more than
5 tied at the top; fewer than 30 characters in a two-character list) and a summary.

    python3 tools/top-spread.py build/bin/hmf [--all] [--quick]

--all prints every list; --quick takes the first 16 surnames and 6 birth times only. Exit
status 1 when a list breaks a limit."""

import collections
import json
import subprocess
import sys

SURNAMES = ["王", "李", "张", "刘", "陈", "杨", "黄", "赵", "周", "吴", "林", "徐",
            "孙", "马", "朱", "胡", "郭", "何", "高", "罗", "郑", "梁", "谢", "宋", "唐", "许",
            "韩", "冯", "邓", "曹", "彭", "曾",
            "欧阳", "司马", "诸葛", "上官", "皇甫", "慕容", "东方", "令狐", "尉迟"]
BIRTHS = ["2023-07-01 12", "2022-11-20 03", "2024-03-15 08", "2019-05-05 05",
          "2021-01-10 23", "2020-09-22 16", "2025-02-14 06", "2018-08-08 18",
          "2016-12-25 00", "2024-10-01 10", "2017-04-04 14", "2015-06-21 20"]
LENGTHS = [None, 1, 2]
MAX_TIE = 5
MIN_CHARS_TWO = 30


def best20(hmf, surname, sex, birth, length):
    command = [hmf, "top", surname, "--sex", sex, "--birth", birth, "--json"]
    if length is not None:
        command += ["--length", str(length)]
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    return json.loads(out)["names"][:20]


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    hmf = sys.argv[1]
    show_all = "--all" in sys.argv[2:]
    quick = "--quick" in sys.argv[2:]
    surnames = SURNAMES[:12] + SURNAMES[-9:-5] if quick else SURNAMES
    births = BIRTHS[:6] if quick else BIRTHS
    ties = collections.Counter()
    chars = {1: [], 2: []}
    broken = 0
    lists = 0
    for surname in surnames:
        for sex in ("男", "女"):
            for birth in births:
                for length in LENGTHS:
                    names = best20(hmf, surname, sex, birth, length)
                    lists += 1
                    figures = [n["assessment"] for n in names]
                    tie = figures.count(max(figures))
                    used = len({c for n in names for c in n["givenName"]})
                    ties[tie] += 1
                    chars[length or 2].append(used)
                    bad = tie > MAX_TIE or ((length or 2) == 2 and used < MIN_CHARS_TWO)
                    broken += bad
                    if bad or show_all:
                        top = " ".join(n["givenName"] for n in names[:tie])
                        print(f"{'!' if bad else ' '} {surname}{sex} {birth} "
                              f"--length {length or '(默认)'}: {tie} 个并列 {max(figures)}"
                              f"（{top}），{used} 个字")
    print(f"{lists} 个名单；榜首并列人数：" +
          "，".join(f"{k} 个 {ties[k]} 单" for k in sorted(ties)))
    for length, used in chars.items():
        used.sort()
        print(f"{length} 字名：用字最少 {used[0]}，中位 {used[len(used) // 2]}，最多 {used[-1]}")
    print(f"超限的名单：{broken}")
    sys.exit(1 if broken else 0)


if __name__ == "__main__":
    main()
