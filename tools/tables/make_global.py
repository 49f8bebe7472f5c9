#!/usr/bin/env python3
"""Writes content/global.kvt, the game-wide tables, from the rules below.

The hour tables are long (7 x 24 and 17 x 24 lines) but follow a few simple
ideas, so they are made here and the result is kept in content/ as the
reviewed source. Run it again after changing a rule:

    python3 tools/tables/make_global.py > content/global.kvt
"""

HOURS = range(24)

# Guest types, first type first (the names the game shows for them).
GUEST_TYPES = [
    "老人", "中年便服男子", "中年便服女子", "中年男性上班族", "中年夫婦", "全家福",
    "年輕上班族", "年輕上班族女性", "成人情侶", "年輕便服男子", "年輕便服女子",
    "年輕情侶", "高中男生", "高中女生", "高中生情侶", "小學生", "其他",
]
# Day blocks as the site's hour tables count them: Sunday is block 0.
DAY_BLOCKS = ["星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"]
MONTHS = ["一月", "二月", "三月", "四月", "五月", "六月", "七月", "八月", "九月", "十月", "十一月", "十二月"]

FUNDS = 3000000

# Added to a passer-by's hunger; below 40 a guest is hungry enough to come
# in, so the meal hours are 0 and the quiet afternoon and late evening higher.
HUNGRY = [30, 30, 30, 30, 30, 30, 20, 10, 10, 15, 15, 0,
          0, 0, 5, 15, 15, 5, 0, 0, 0, 10, 20, 25]

# How rich a taste guests look for, by month: more in the cold months.
DEEP = [10, 8, 5, 3, 0, 0, 0, 0, 3, 5, 8, 10]

# The month's outdoor temperature in degrees: a warm harbour city.
TEMP = [16, 16, 18, 22, 25, 28, 30, 30, 28, 25, 21, 17]


def is_weekend(block):
    return block in (0, 6)


def grade_of(block, hour):
    """Added to the grade a guest expects: weekend evenings ask more."""
    if 17 <= hour <= 21:
        return 10 if is_weekend(block) else 5
    if 11 <= hour <= 13:
        return 5 if is_weekend(block) else 0
    return 3 if is_weekend(block) else 0


def quick_of(block, hour):
    """Added to a guest's hurry: the weekday lunch break is short."""
    if is_weekend(block):
        return 5 if 11 <= hour <= 13 else 0
    if 11 <= hour <= 13:
        return 15
    if 7 <= hour <= 9:
        return 10
    if 17 <= hour <= 19:
        return 5
    return 0


def meal(hour):
    return 11 <= hour <= 13 or 17 <= hour <= 20


# [rest]: the chance (0..100) that a guest of the type passes by without a
# thought of coming in. Small in the meal hours so the shop fills; each type
# keeps its own day: the old eat early, students after school, couples late.
def rest_of(t, hour):
    n = t + 1
    if hour < 6:
        return 90
    if meal(hour):
        base = 5
    elif hour in (14, 15, 16, 21):
        base = 20
    else:
        base = 35
    if n == 1:  # the old: early and never late
        if hour >= 20:
            base = 70
        elif 6 <= hour <= 10:
            base = min(base, 15)
    elif n in (4, 7, 8):  # office workers: lunch and after work
        if 14 <= hour <= 16:
            base = 45
    elif n in (13, 14, 15):  # high school: after school and dinner
        if 8 <= hour <= 11 or hour == 13:
            base = 60
        elif 16 <= hour <= 19:
            base = 5
        elif hour >= 21:
            base = 70
    elif n == 16:  # school children: lunch at weekends, afternoon snacks
        if 16 <= hour <= 18:
            base = 8
        elif hour >= 20:
            base = 90
    elif n in (9, 12):  # couples: the evening
        if 18 <= hour <= 22:
            base = 4
    elif n == 6:  # families: dinner time
        if 17 <= hour <= 19:
            base = 4
        elif hour >= 21:
            base = 60
    return base


# [alcohol]: the chance (0..100) that drinks on the menu draw a guest of the
# type in. Adults in the evening; never the young ones.
def alcohol_of(t, hour):
    n = t + 1
    if n in (13, 14, 15, 16):
        return 0
    if hour >= 18 or hour < 2:
        strong = {4: 60, 7: 50, 9: 45, 2: 40, 5: 35, 10: 35, 12: 30, 17: 20}
        return strong.get(n, 25)
    if 17 <= hour:
        return 20
    if 11 <= hour <= 13:
        return 5
    return 2


# The conditions of the five promotion levels, one per line in the order the
# grade dialog labels them: monthly sales, monthly profit, total guests,
# total sales, guests of the month, local guests' rating, outside guests'
# rating, cooks' technique, waiters' power, staff mood, fame, best area
# place, best community place, funds.
RANKS = [
    ["msales >= 30000", "mprofit >= 0", "acount >= 100", "asales >= 50000", "mcount >= 50",
     "jeval >= 20", "geval >= 20", "techavg >= 20", "poweravg >= 20", "satavg >= 30",
     "bsimpact >= 0", "lmax <= 20", "jmax <= 20", "funds >= 0"],
    ["msales >= 80000", "mprofit >= 10000", "acount >= 500", "asales >= 300000", "mcount >= 150",
     "jeval >= 30", "geval >= 30", "techavg >= 30", "poweravg >= 30", "satavg >= 40",
     "bsimpact >= 0", "lmax <= 20", "jmax >= 1 && jmax <= 20", "funds >= 0"],
    ["msales >= 150000", "mprofit >= 30000", "acount >= 1500", "asales >= 1000000", "mcount >= 300",
     "jeval >= 40", "geval >= 40", "techavg >= 40", "poweravg >= 40", "satavg >= 50",
     "bsimpact >= 0", "lmax >= 1 && lmax <= 20", "jmax >= 1 && jmax <= 10", "funds >= 500000"],
    ["msales >= 250000", "mprofit >= 60000", "acount >= 3000", "asales >= 2500000", "mcount >= 500",
     "jeval >= 50", "geval >= 50", "techavg >= 55", "poweravg >= 55", "satavg >= 60",
     "bsimpact >= 0", "lmax >= 1 && lmax <= 10", "jmax >= 1 && jmax <= 5", "funds >= 1000000"],
    ["msales >= 400000", "mprofit >= 100000", "acount >= 6000", "asales >= 5000000", "mcount >= 800",
     "jeval >= 60", "geval >= 60", "techavg >= 70", "poweravg >= 70", "satavg >= 70",
     "bsimpact >= 0", "lmax >= 1 && lmax <= 5", "jmax >= 1 && jmax <= 3", "funds >= 2000000"],
]


def main():
    out = []
    w = out.append
    w("; 全體情報：每一家店共用的表格（開店資金、時段、月份、客層、昇級條件）。")
    w("; 此檔由 tools/tables/make_global.py 產生；改規則後請重新產生。")
    w("; 許多表格一行一個數值，行首的數字之後的文字不讀。")
    w("")
    w("[funds]")
    w(str(FUNDS))
    w("[end]")
    w("")
    w("; 飢餓度：依時刻（0時起）。低於40的客人才會想進店，用餐時段為0。")
    w("[hungry]")
    for h in HOURS:
        w("%d %02d時" % (HUNGRY[h], h))
    w("[end]")
    w("")
    w("; 口味濃淡：依月份（一月起）。")
    w("[deep]")
    for m in range(12):
        w("%d %s" % (DEEP[m], MONTHS[m]))
    w("[end]")
    w("")
    w("; 每月氣溫（度）。")
    w("[temp]")
    for m in range(12):
        w("%d %s" % (TEMP[m], MONTHS[m]))
    w("[end]")
    w("")
    w("; 客人要求的等級：依星期（星期日為第0組）與時刻。")
    w("[grade]")
    for b in range(7):
        w("; %s" % DAY_BLOCKS[b])
        for h in HOURS:
            w("%d %s%02d時" % (grade_of(b, h), DAY_BLOCKS[b], h))
    w("[end]")
    w("")
    w("; 客人的急躁度：依星期與時刻。平日午休最趕。")
    w("[quick]")
    for b in range(7):
        w("; %s" % DAY_BLOCKS[b])
        for h in HOURS:
            w("%d %s%02d時" % (quick_of(b, h), DAY_BLOCKS[b], h))
    w("[end]")
    w("")
    w("; 路過不進店的機率（0..100）：依客層與時刻。用餐時段很小。")
    w("[rest]")
    for t, name in enumerate(GUEST_TYPES):
        w("; %d %s" % (t + 1, name))
        for h in HOURS:
            w("%d %s%02d時" % (rest_of(t, h), name, h))
    w("[end]")
    w("")
    w("; 有酒類時被吸引的機率（0..100）：依客層與時刻。學生不喝酒。")
    w("[alcohol]")
    for t, name in enumerate(GUEST_TYPES):
        w("; %d %s" % (t + 1, name))
        for h in HOURS:
            w("%d %s%02d時" % (alcohol_of(t, h), name, h))
    w("[end]")
    for level, lines in enumerate(RANKS, start=1):
        w("")
        w("; 昇級到第%d級的條件（順序與等級畫面的十四個項目相同）。" % level)
        w("[rank%d]" % level)
        out.extend(lines)
        w("[end]")
    print("\n".join(out))


if __name__ == "__main__":
    main()
