#!/usr/bin/env python3
"""Writes the site files of the sample world into content/: the three sites
(.spt) with their hour tables, their screen layouts (.scr), the four rival
magazines (.mag) and the decoration catalogue entries (.itm). The tables are
long and regular, so they are made here and checked in; rerun after a change:

    python3 tools/art/make_sites.py

The floor geometry must match tools/art/SiteLayout.cpp (the content check
compares the two)."""
import os
import random

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', '..', 'content')
STEP_X, STEP_Y, CELL_W = 19, 14, 40
BACK_H, FRONT_H, DOOR_H = 70, 22, 74

SITES = [
    dict(key='station', grade=0, base=(372, 96), cols=12, rows=10, door=5, blocked=[(11, 0), (11, 1)],
         street=(125, 165), trees=[(520, 478), (606, 452)]),
    dict(key='market', grade=0, base=(360, 120), cols=10, rows=9, door=4, blocked=[(4, 4), (5, 4)],
         street=(130, 168), trees=[(500, 472), (596, 430)]),
    dict(key='harbour', grade=1, base=(360, 86), cols=14, rows=12, door=6,
         blocked=[(13, 0), (13, 1), (6, 5), (7, 5)], street=(178, 212), trees=[(540, 478), (616, 440)]),
]


def cell(s, c, r):
    bx, by = s['base']
    return bx - CELL_W // 2 + (c - r) * STEP_X, by + (c + r) * STEP_Y


def write(rel, lines):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    text = '\n'.join(lines) + '\n'
    text.encode('cp950')  # every character must exist in Big5
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write(text)


# --- screen layouts -----------------------------------------------------------

# Decorations of the interior wall sheet: picture 2d+1 on the left back wall,
# 2d+2 on the right one; 19 the corner strip, 20 a wall's cut end.
PLAIN, WINDOW, FRAME, SHELF, LAMP, MENU, CLOCK, HATCH, SCROLL = range(9)
LEFT_DECOR = {'station': [WINDOW, PLAIN, FRAME, PLAIN, CLOCK, PLAIN, WINDOW, PLAIN, SCROLL, PLAIN],
              'market': [SHELF, PLAIN, SCROLL, PLAIN, WINDOW, PLAIN, FRAME, PLAIN, PLAIN],
              'harbour': [WINDOW, PLAIN, WINDOW, FRAME, PLAIN, WINDOW, PLAIN, LAMP, WINDOW, PLAIN, WINDOW, PLAIN]}
RIGHT_DECOR = {'station': [HATCH, PLAIN, MENU, PLAIN, LAMP, SHELF, PLAIN, LAMP, FRAME, PLAIN, PLAIN, PLAIN],
               'market': [HATCH, PLAIN, MENU, LAMP, PLAIN, CLOCK, PLAIN, LAMP, PLAIN, PLAIN],
               'harbour': [HATCH, PLAIN, SHELF, MENU, LAMP, PLAIN, FRAME, PLAIN, CLOCK, LAMP, PLAIN, SCROLL,
                           PLAIN, PLAIN]}


def layout(s):
    cols, rows, R, C = s['cols'], s['rows'], s['rows'] - 1, s['cols'] - 1
    bx, by = s['base']
    dl, dt = cell(s, s['door'], R)
    ex = dl + 10
    a, b = s['street']
    door = (ex - 14, a + 3 * (ex - 14) // 4 - 4, ex + 14, b + 3 * (ex + 14) // 4 + 4)
    waiting = (ex - 34, (a + b) // 2 + 3 * (ex - 34) // 4)
    bottom = ((480 - b) * 4 // 3, (480 - a) * 4 // 3)
    name = {'station': '車站前', 'market': '老街市場', 'harbour': '港灣大道'}[s['key']]
    L = [f'; {name}的畫面定義：地板 {cols} x {rows} 格，每格 40 x 30 點。',
         '[image]', f"{s['key']}_bg.dar",
         f'*base {bx} {by}', f'*csize {CELL_W} 30', f'*ccount {cols} {rows}',
         f"*visitor {s['door']} {R}", f'*waiting {waiting[0]} {waiting[1]}', '[end]',
         '; 0 是不能走的格子（樓梯口、水池），1 是可以走的格子。', '[move]']
    for r in range(rows):
        L.append(''.join('0' if (c, r) in s['blocked'] else '1' for c in range(cols)))
    L += ['[end]', '[sidewalk]', '*door %d %d %d %d' % door, f'*left {a} {b}', '*right %d %d' % bottom, '[end]',
          '; 地板：每格一塊。', '[floor]', 'floor_tile.dar']
    for r in range(rows):
        for c in range(cols):
            if (c, r) not in s['blocked']:
                l, t = cell(s, c, r)
                L.append(f'@ {l} {t} 1')
    L += ['[end]', '; 室內牆壁：左邊的牆在第 0 行，右邊的牆在第 0 列。', '[wall2]', 'wall2_plaster.dar']
    for r in range(rows):
        l, t = cell(s, 0, r)
        L.append(f"@ {l + 1} {t - BACK_H} {2 * LEFT_DECOR[s['key']][r] + 1}")
    for c in range(cols):
        l, t = cell(s, c, 0)
        L.append(f"@ {l + 20} {t - BACK_H} {2 * RIGHT_DECOR[s['key']][c] + 2}")
    L.append(f'@ {bx - 2} {by - BACK_H} 19')
    l, t = cell(s, 0, R)
    L.append(f'@ {l + 1 - 2} {t + 14 - BACK_H} 20')
    l, t = cell(s, C, 0)
    L.append(f'@ {l + 39} {t + 14 - BACK_H} 20')
    L += ['[end]', '; 外壁：面對街道的矮牆、側面的矮牆和轉角的柱子。', '[wall1]', 'wall1_brick.dar']
    for c in range(cols):
        if c != s['door']:
            l, t = cell(s, c, R)
            L.append(f'@ {l + 1} {t + 14 - FRONT_H} 1')
    for r in range(rows):
        l, t = cell(s, C, r)
        L.append(f'@ {l + 20} {t + 14 - FRONT_H} 2')
    l, t = cell(s, C, R)
    L.append(f'@ {l + 20 - 3} {t + 28 - FRONT_H - 4} 3')
    L += ['[end]', '[entrance]', 'door_wood.dar', f'@ {dl + 1} {dt + 14 - DOOR_H} 1', '[end]',
          '[tree]', 'tree.dar']
    for fx, fy in s['trees']:
        L.append(f'@ {fx - 24} {fy - 84} 1')
    L.append('[end]')
    write(f"spot/{s['key']}.scr", L)


# --- hour tables ----------------------------------------------------------------

def curve(points):
    """24 hourly values from (hour, value) points, linear in between."""
    pts = sorted(points)
    out = []
    for h in range(24):
        for (h0, v0), (h1, v1) in zip(pts, pts[1:]):
            if h0 <= h <= h1:
                out.append(round(v0 + (v1 - v0) * (h - h0) / max(1, h1 - h0)))
                break
    return out


TRAFFIC = {
    'station': {'weekday': [(0, 3), (5, 3), (6, 20), (7, 60), (8, 75), (9, 40), (11, 45), (12, 85), (13, 65),
                            (14, 35), (16, 45), (17, 70), (18, 90), (19, 75), (20, 55), (22, 25), (23, 10)],
                'saturday': [(0, 5), (6, 8), (8, 30), (10, 45), (12, 70), (14, 55), (17, 60), (19, 65), (21, 35),
                             (23, 12)],
                'sunday': [(0, 4), (7, 8), (9, 25), (11, 45), (12, 60), (14, 50), (17, 45), (19, 40), (21, 20),
                           (23, 6)]},
    'market': {'weekday': [(0, 2), (5, 4), (6, 25), (8, 60), (10, 75), (12, 70), (14, 40), (16, 50), (18, 45),
                           (20, 20), (23, 4)],
               'saturday': [(0, 2), (6, 20), (8, 65), (10, 85), (12, 80), (14, 55), (17, 55), (19, 30), (23, 5)],
               'sunday': [(0, 3), (6, 25), (8, 70), (10, 90), (12, 85), (14, 60), (17, 50), (19, 30), (23, 5)]},
    'harbour': {'weekday': [(0, 6), (6, 8), (9, 25), (11, 45), (12, 60), (14, 40), (17, 55), (19, 75), (21, 60),
                            (23, 20)],
                'saturday': [(0, 12), (7, 10), (10, 55), (12, 85), (15, 75), (18, 90), (20, 95), (22, 60),
                             (23, 30)],
                'sunday': [(0, 10), (7, 12), (10, 65), (12, 95), (15, 90), (18, 85), (20, 70), (22, 35),
                           (23, 15)]},
}
# Weather factors: 0 sunny, 1 rain, 2 cloudy, 3 snow, 4 other.
WEATHER = {'station': [1.0, 0.8, 0.95, 0.6, 0.85], 'market': [1.0, 0.5, 0.9, 0.35, 0.8],
           'harbour': [1.1, 0.4, 0.85, 0.3, 0.75]}


def day_kind(block):
    return 'sunday' if block == 0 else 'saturday' if block == 6 else 'weekday'


# Guest mixes, weights of types 1..17 (see the guest names): morning,
# midday, afternoon, evening and night profiles, per site and kind of day.
def mix(site, kind, hour):
    w = [0] * 17

    def add(t, v):
        w[t - 1] += v
    part = 'night' if hour < 6 or hour >= 22 else 'morning' if hour < 11 else 'midday' if hour < 14 \
        else 'afternoon' if hour < 17 else 'evening'
    base = {1: 3, 2: 4, 3: 4, 4: 4, 5: 3, 6: 3, 7: 4, 8: 4, 9: 3, 10: 4, 11: 4, 12: 3, 13: 2, 14: 2, 15: 2, 16: 1,
            17: 2}
    for t, v in base.items():
        add(t, v)
    work = kind == 'weekday'
    if site == 'station':
        if work and part in ('morning', 'midday', 'evening'):
            add(4, 22), add(7, 22), add(8, 20)
        if work and part == 'afternoon':
            add(13, 12), add(14, 12), add(15, 8), add(16, 6)
        if not work:
            add(10, 10), add(11, 10), add(12, 12), add(6, 8), add(9, 8)
        if part == 'night':
            add(7, 10), add(9, 8), add(12, 8)
    elif site == 'market':
        if part in ('morning', 'midday'):
            add(1, 18), add(3, 22), add(5, 12)
        if part == 'afternoon':
            add(16, 10), add(3, 10), add(13, 6), add(14, 6)
        if part == 'evening':
            add(6, 14), add(2, 10), add(4, 8)
        if not work:
            add(6, 16), add(5, 6)
    else:
        if part in ('midday', 'afternoon'):
            add(6, 10 if work else 20), add(9, 10), add(12, 12), add(17, 8)
        if part in ('evening', 'night'):
            add(9, 22), add(12, 20), add(5, 8)
        if work and part == 'midday':
            add(4, 10), add(8, 10)
    # Scale to exactly 100 so a draw of 1..100 always lands on a type.
    total = sum(w)
    scaled = [v * 100 // total for v in w]
    rest = 100 - sum(scaled)
    order = sorted(range(17), key=lambda i: -(w[i] * 100 % total))
    for i in order[:rest]:
        scaled[i] += 1
    return scaled


JIMO = {'station': curve([(0, 20), (7, 10), (9, 15), (12, 20), (15, 35), (18, 15), (21, 25), (23, 30)]),
        'market': curve([(0, 60), (6, 70), (10, 80), (13, 70), (16, 75), (19, 60), (23, 55)]),
        'harbour': curve([(0, 15), (9, 10), (12, 8), (15, 10), (18, 12), (21, 15), (23, 20)])}
SETTING = {'station': dict(money=0, grade=0, trend=5, clean=0, hope=-5, stay=-10),
           'market': dict(money=-10, grade=-5, trend=-5, clean=0, hope=5, stay=5),
           'harbour': dict(money=15, grade=10, trend=10, clean=5, hope=5, stay=10)}
PREVIEW = {
    'station': dict(name='車站前商店街', deposit=900000, price=70000,
                    comment=['車站前的小店面，上班族與學生來來往往。', '早晚的尖峰時段許多客人趕時間，午餐生意最好。'],
                    sscomment='車站前的商店街'),
    'market': dict(name='老街市場', deposit=600000, price=50000,
                   comment=['老街坊的傳統市場旁，白天有許多主婦與老人。', '租金便宜，適合第一次開店的人。'],
                   sscomment='老街坊的市場旁'),
    'harbour': dict(name='港灣大道', deposit=2000000, price=150000,
                    comment=['面海的港灣大道，觀光客與情侶很多，週末特別熱鬧。', '成功的餐廳才能在這個地址立足。'],
                    sscomment='面海的港灣大道'),
}
DAYS = ['日', '一', '二', '三', '四', '五', '六']


def site_file(s):
    k = s['key']
    p = PREVIEW[k]
    L = [f"; {p['name']}（等級 {s['grade']}）", '[preview]', f"*name {p['name']}", f"*deposit {p['deposit']}",
         f"*price {p['price']}"]
    L += [f'*comment {c}' for c in p['comment']]
    L += [f"*sscomment {p['sscomment']}", f'{k}_pv.dar', '[end]', '[shop]', f'{k}.scr', '[end]', '[magazine]',
          f'{k}.mag', '[end]', '[setting]']
    L += [f'*{key} {v}' for key, v in SETTING[k].items()]
    L += ['[end]', '; 每小時的路人流量（0..100），星期日、一、二、…、六各 24 小時。', '[traffic]']
    table = {kind: curve(pts) for kind, pts in TRAFFIC[k].items()}
    for block in range(7):
        L.append(f'; 星期{DAYS[block]}')
        L += [str(v) for v in table[day_kind(block)]]
    L += ['[end]', '; 活動期間的流量：比平常多三成。', '[traffic2]']
    for block in range(7):
        L.append(f'; 星期{DAYS[block]}')
        L += [str(min(100, round(v * 1.3))) for v in table[day_kind(block)]]
    L += ['[end]', '; 天氣的影響：晴、雨、陰、雪、其他，各 24 小時。', '[filter]']
    for block in range(7):
        for weather, f in enumerate(WEATHER[k]):
            L.append(f'; 星期{DAYS[block]} 天氣 {weather}')
            for h in range(24):
                # Bad weather keeps people at home more in the evening.
                v = f if weather == 0 or h < 17 else f - 0.05
                L.append(f'{v:.2f}')
    L += ['[end]', '; 各小時的客人種類比例（第 1 到第 17 種，合計 100）。', '[visitor]']
    for block in range(7):
        L.append(f'; 星期{DAYS[block]}')
        for h in range(24):
            L.append(' '.join(str(v) for v in mix(k, day_kind(block), h)))
    L += ['[end]', '; 當地客人的比例（%），每天相同。', '[jimo]']
    L += [str(v) for v in JIMO[k]]
    L.append('[end]')
    write(f"spot/R{s['grade']}{k}.spt", L)


# --- magazines ------------------------------------------------------------------

FIRST = ['福', '金龍', '老王', '阿嬤', '許記', '成功', '街坊', '小林', '大同', '美味', '好運', '長春', '新月', '海風',
         '山田', '明星', '春花', '老張', '一品', '天天', '和平', '東門', '西湖', '南園', '北斗', '如意', '吉祥', '富士',
         '紅磚', '青葉', '白雲', '黃金', '小徐', '弓月', '宛如', '州際', '徒步', '小咪', '高朋', '滿堂']
SECOND = ['麵館', '食堂', '小吃', '牛肉麵', '餃子館', '咖哩屋', '洋食館', '茶餐廳', '火鍋', '壽司', '便當', '粥舖',
          '飯館', '小館', '餐廳', '廚房', '料理', '燒肉', '拉麵', '茶坊']
MAGS = [
    # file, title, picture, sales scale, seed
    ('local.mag', '本地美食指南', 'mag_local.dar', 1.0, 11),
    ('station.mag', '站前情報誌', 'mag_station.dar', 0.9, 23),
    ('market.mag', '街坊週報', 'mag_market.dar', 0.6, 37),
    ('harbour.mag', '港灣美食月刊', 'mag_harbour.dar', 1.8, 41),
]


def magazine(fname, title, picture, scale, seed):
    rnd = random.Random(seed)
    names = set()
    while len(names) < 40:
        names.add(rnd.choice(FIRST) + rnd.choice(SECOND))
    names = sorted(names, key=lambda n: rnd.random())
    L = [f'; {title}：40 家對手餐廳，由強到弱。', '[name]', title, '[end]', '[image]', picture, '[end]', '[shop]']
    L += names
    L += ['[end]', '; 每家十行：營業額、利益、總客數、本期客數、當地評價、廚師技術、服務生能力、名氣、最佳名次、外地評價。',
          '[element]']
    for i in range(40):
        st = 1.0 - i / 45.0  # strength, strongest first
        L.append(f'; {names[i]}')

        def rng(centre, spread, hi=None):
            a = max(0, round(centre * (1 - spread)))
            b = max(a, round(centre * (1 + spread)))
            if hi is not None:
                a, b = min(a, hi), min(b, hi)
            return f'{a} {b}'
        L.append(rng(400000 * scale * st, 0.25))                          # sales of the period
        L.append(f'{round(-20000 * scale + 60000 * scale * st)} {round(120000 * scale * st)}')  # profit
        L.append(rng(8000 * scale * st + 200, 0.2))                       # all-time guests
        L.append(rng(900 * scale * st + 40, 0.25))                        # guests of the period
        L.append(rng(35 + 50 * st, 0.12, 100))                                 # local evaluation
        L.append(rng(25 + 65 * st, 0.12, 100))                                 # cooks' technique
        L.append(rng(25 + 65 * st, 0.12, 100))                                 # waiters' power
        L.append(rng(10 + 80 * st, 0.2))                                  # fame
        # Best place so far: the strong ones have been near the top, the
        # weakest never placed (0 0, which the ranking takes as 999).
        L.append('0 0' if i >= 30 else f'{1 + i // 2} {3 + i}')
        L.append(rng(35 + 50 * st, 0.12, 100))                                 # visitors' evaluation
    L.append('[end]')
    write(f'spot/{fname}', L)


# --- decoration catalogue -------------------------------------------------------

ITEMS = [
    # folder, file, name, comment, price, upkeep, days, grade, clean, cool, sheet
    ('wall1', 'R0wall_brick', '紅磚矮牆', '溫暖的紅磚矮牆，%n老街上常見的樣式。', 150000, 1500, 3, 0, 60, 40, 'wall1_brick'),
    ('wall1', 'R0wall_wood', '木板矮牆', '樸素的木板圍牆，%n便宜又容易施工。', 90000, 1000, 2, 0, 50, 30, 'wall1_wood'),
    ('wall1', 'R1wall_stone', '石砌花台', '白色石砌的花台牆，%n種著修剪整齊的矮樹。', 320000, 3000, 5, 1, 70, 70,
     'wall1_stone'),
    ('entrance', 'R0door_wood', '木造大門', '掛著木頭招牌的大門。', 80000, 800, 2, 0, 50, 35, 'door_wood'),
    ('entrance', 'R0door_glass', '玻璃大門', '明亮的玻璃門和條紋遮雨棚。', 140000, 1200, 3, 0, 70, 50, 'door_glass'),
    ('entrance', 'R1door_red', '朱紅大門', '朱紅的門柱和金色招牌，%n掛著短門簾。', 260000, 2500, 4, 1, 60, 75,
     'door_red'),
    ('wall2', 'R0iwall_plaster', '白牆木腰板', '米白的牆面配上木腰板，%n乾淨又明亮。', 120000, 1200, 3, 0, 70, 40,
     'wall2_plaster'),
    ('wall2', 'R0iwall_panel', '全木牆板', '整面的木板牆，%n像山中小屋一樣溫暖。', 180000, 1500, 4, 0, 60, 55,
     'wall2_panel'),
    ('wall2', 'R1iwall_paper', '金紋壁紙', '酒紅底金色花紋的壁紙，%n高級餐廳的氣氛。', 380000, 3500, 5, 1, 60, 80,
     'wall2_paper'),
    ('floor', 'R0floor_tile', '米色磁磚', '好清理的米色磁磚地板。', 100000, 1000, 3, 0, 80, 35, 'floor_tile'),
    ('floor', 'R0floor_wood', '木質地板', '踩起來很舒服的木質地板。', 160000, 1500, 4, 0, 60, 50, 'floor_wood'),
    ('floor', 'R1floor_carpet', '酒紅地毯', '柔軟的酒紅地毯，%n客人會待得更久。', 300000, 3000, 4, 1, 40, 75,
     'floor_carpet'),
]


def items():
    for folder, fname, name, comment, price, upkeep, days, grade, clean, cool, sheet in ITEMS:
        L = [f'; {name}', '[preview]', f'*name {name}', f'*comment {comment}', f'*price {price}',
             f'*mainte {upkeep}', f'*date {days}', f'{sheet}_pv.dar', '[end]', '[setting]', f'*grade {grade}',
             f'*clean {clean}', f'*cool {cool}', '[end]', '[image]', f'{sheet}.dar', '[end]']
        write(f'{folder}/{fname}.itm', L)


if __name__ == '__main__':
    for s in SITES:
        layout(s)
        site_file(s)
    for m in MAGS:
        magazine(*m)
    items()
