// The program's string table. Texts are written here in UTF-8 and reach the
// game as Big5 (fw/StringTable.cpp converts them once on first use). Keep the
// entries in id order, and every text inside code page 950.
#include "fw/StringTable.h"

const StringTableEntry g_stringTable[] = {
    // captions of the property sheets
    {109, "營業一般設定"},
    {110, "店舖資料"},
    {111, "清掃"},
    {112, "料理‧菜單"},
    {113, "從業員"},

    // document type: window title, file type, save-dialog filter and extension
    {128, "Korvel\n\nkorvel\nKorvel檔案(*.kvl)\n.KVL\nkorvel.Document\nkorvel Document"},

    // company name of the settings key
    {150, "QMX"},

    // default folder names of the catalogue folder lists, used as catalogue kinds
    {300, "TabItem"},
    {302, "equitem"},
    {303, "wall1"},
    {304, "entrance"},
    {305, "wall2"},
    {306, "floor"},
    {307, "waiter"},
    {310, "cook"},

    // face name of the information bar, floor-plan and chart fonts
    {400, "新細明體"},

    // floor-plan legend and the kinds of placed items
    {401, "可移動物品"},
    {402, "不可移動物品"},
    {403, "來店客人"},
    {404, "桌子"},
    {405, "收銀台"},
    {406, "廚房"},
    {407, "廁所"},
    {408, "裝飾品"},

    // guest-type names
    {409, "老人"},
    {410, "中年便服男子"},
    {411, "中年便服女子"},
    {412, "中年男性上班族"},
    {413, "中年夫婦"},
    {414, "全家福"},
    {415, "年輕上班族"},
    {416, "年輕上班族女性"},
    {417, "成人情侶"},
    {418, "年輕便服男子"},
    {419, "年輕便服女子"},
    {420, "年輕情侶"},
    {421, "高中男生"},
    {422, "高中女生"},
    {423, "高中生情侶"},
    {424, "小學生"},
    {425, "其他"},

    // weekday labels of the guest charts, Monday to Sunday
    {426, "一"},
    {427, "二"},
    {428, "三"},
    {429, "四"},
    {430, "五"},
    {431, "六"},
    {432, "日"},

    // missing data files and picture archives that cannot be registered
    {500, "%1 : 找不到Dar檔案。"},
    {501, "%1 : 找不到Visitor。檔案"},
    {502, "%1 : 無法登錄這個部分。"},

    // a table that cannot seat a party
    {503, "已有客人或桌面尚未清理乾淨。"},

    // missing screen-layout and magazine files
    {504, "%1 : 找不到畫面定義檔。"},

    // floor-plan placement refusals
    {505, "超出範圍了。"},
    {506, "這個範圍無法使用。"},
    {507, "不能和其他物品重疊。"},

    // billing a table without guests
    {508, "空位。"},

    // the global tables file
    {509, "無法打開全體情報檔。"},

    // reservation button of the floor-plan dialog
    {510, "預約"},
    {511, "解除預約"},

    // furniture and equipment placement
    {512, "倉庫只能放桌椅和擺飾。"},
    {513, "不能再放置。已經配置過了。"},
    {514, "至少要有一組桌椅。"},
    {515, "沒有收銀台。"},
    {516, "沒有廁所。"},
    {517, "沒有廚房。"},

    // staff sheet refusals
    {518, "員工太多了。"},
    {519, "至少要有一位服務生。"},
    {520, "至少要有一位廚師。"},

    // status lines at the door, the queue, the tables and the register
    {521, "%1位客人。"},
    {522, "有%1組客人在等位。"},
    {523, "客人點了%1。"},
    {524, "總共%1。"},

    // guest dialog: meal state and orders of a table
    {525, "客人感覺很輕鬆。"},
    {526, "正在享用美食"},
    {527, "用餐完畢。"},
    {528, "尚未決定"},

    // purchases and funds
    {529, "材料買好了。共花了%1圓。"},
    {530, "資金不足。請考慮融資或轉移地點。"},

    // decorations not yet chosen
    {531, "尚未選擇外壁。"},
    {532, "尚未選擇大門。"},
    {533, "尚未選擇室內牆壁。"},
    {534, "尚未選擇地板。"},

    // a file that is not a saved game
    {535, "這不是Korvel的檔案"},

    // music or sound file that cannot be loaded
    {536, "%1 : 無法打開。"},

    // event scripts
    {537, "文法錯誤。"},
    {538, "沒有左邊。"},
    {539, "比較演算子不正確。"},
    {540, "比較演算子不正確。"},

    // missing sound effects
    {541, "%1 : 找不到效果音檔案。"},

    // event scripts: division by zero
    {542, "0%。"},

    // warnings while the shop is open
    {543, "客人生氣走了。"},
    {544, "店裡會不會太冷了？"},
    {545, "店裡會不會太熱了？"},
    {546, "廁所好像太髒了。"},
    {547, "廚房忙得不可開交。"},
    {548, "%1好像快忙不過來了。"},

    // notes of the day report: dirt, worn fixtures (warning, then worn out), staff mood
    {549, "店裡好像很髒了。建議請業者清掃。"},
    {550, "廁所好像變舊了。建議整修。"},
    {551, "廁所壞了。明天暫停營業。"},
    {552, "廚房好像變舊了。建議整修。"},
    {553, "廚房壞了。明天暫停營業。"},
    {554, "收銀台好像變舊了。建議整修。"},
    {555, "收銀台壞了。明天暫停營業。"},
    {556, "%1的滿意度好像很低。"},

    // reservations
    {557, "３０分後，預約的%1位客人會進來。"},
    {558, "預約的客人到了。趕快請客人到預約席。"},
    {559, "預約的客人到了。趕快請客人到空位上。"},
    {560, "預約的客人到了。因為我們忘記保留位子，客人生氣地回去了。"},

    // dishes out of stock and drinks a guest missed
    {561, "%1沒有庫存了。"},
    {562, "本店沒有無酒精飲料，讓客人失望了。"},
    {563, "沒有%1讓客人失望了。"},
    {564, "啤酒"},
    {565, "紅酒"},
    {566, "白酒"},

    // loans and the choice of a location
    {567, "希望融資額超過限度額了，無法給予融資。"},
    {568, "找不到地點檔案。"},
    {569, "尚未選擇地點。"},

    // missing movies
    {570, "%1 : 找不到動畫檔"},

    // a second copy of the game started
    {573, "已起動。"},

    // menu sheet: no dish on the menu
    {574, "料理一定要有一道以上。"},

    // caption of the settings sheets with the funds
    {575, "一般設定 （資金 %s ）"},

    // reservations arriving while the shop is closed
    {576, "預約的客人到了，但餐廳尚未營業。客人生氣地走了。"},

    // places a waiter cannot reach
    {577, "服務生無法走到客人的位置旁。請重新配置桌椅。"},
    {578, "服務生無法走到待位區。請重新配置。"},
    {579, "服務生無法走到廁所。請重新配置。"},
    {580, "服務生無法走到收銀台。請重新配置。"},
    {581, "服務生無法走到廚房。請重新配置。"},

    // a magazine file that cannot be found; the game always showed this text
    // without a table entry, so it was given an id of its own
    {582, "找不到雜誌檔案。"},

    // deleting an entry of a list
    {600, "要刪除嗎？"},

    // signature at the head of a saved game
    {601, "%KORVEL100%"},

    // moving the restaurant and waiters moved off blocked cells
    {602, "選擇轉移地點，則押金全數退回。但物品不得再繼續使用。可以嗎？"},
    {603, "服務生的位置調整好了。請確認位置。"},

    // business hours
    {604, "請將營業開始時間設定到５點以後。"},
    {605, "請將接受最後點菜時間設定到２３點以前。"},
    {606, "每日營業時間最長13個小時。"},
    {607, "請將營業開始時間設定到接受最後點菜時間前。"},

    // sending a guest out
    {608, "真的要請客人出去嗎？"},

    // monthly ranking and promotion
    {609, "本月為第%1名。"},
    {610, "本月未上榜。"},
    {611, "昇級了！！"},

    // a party too big for the table
    {612, "沒位子坐了。"},

    // floor-plan dialog: tables and register need a waiter in charge
    {613, "桌椅及收銀台不可沒有負責人。"},

    // refused characters in the restaurant name
    {614, "%1 : 無法使用的文字。\n請再重新命名。"},

    // sheets that cannot be cancelled
    {615, "無法取消"},

    // weekday texts, Sunday to Saturday
    {1000, "（日）"},
    {1001, "（一）"},
    {1002, "（二）"},
    {1003, "（三）"},
    {1004, "（四）"},
    {1005, "（五）"},
    {1006, "（六）"},

    // weather texts
    {1007, "晴"},
    {1008, "雨"},
    {1009, "陰"},
    {1010, "雪"},
    {1011, "其他"},

    // restaurant name too short; %1 is the least number of characters
    {20000, "請至少輸入%1個字元。"},

    // application title
    {57344, "Korvel"},

    // save prompt for a changed game; %1 is the document title
    {61699, "%1 的記錄已經變更，是否要保存？"},
    {61700, "請輸入整數。"},
    {61701, "請輸入 %1 到 %2 之間的整數。"},
};

const unsigned g_stringTableSize = sizeof g_stringTable / sizeof g_stringTable[0];
