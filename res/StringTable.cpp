// The program's string table. Texts are written here in UTF-8 and reach the
// game as Big5 (fw/StringTable.cpp converts them once on first use).
#include "fw/StringTable.h"

const StringTableEntry g_stringTable[] = {
    {150, "QMX"},
    {500, "%1 : 找不到Dar檔案。"},
    {501, "%1 : 找不到Visitor。檔案"},
    {504, "%1 : 找不到畫面定義檔。"},
    {509, "無法打開全體情報檔。"},
    {541, "%1 : 找不到效果音檔案。"},
    {570, "%1 : 找不到動畫檔"},
    {1000, "（日）"},
    {1001, "（一）"},
    {1002, "（二）"},
    {1003, "（三）"},
    {1004, "（四）"},
    {1005, "（五）"},
    {1006, "（六）"},
    {1007, "晴"},
    {1008, "雨"},
    {1009, "陰"},
    {1010, "雪"},
    {1011, "其他"},
    {57344, "Korvel"},
};

const unsigned g_stringTableSize = sizeof g_stringTable / sizeof g_stringTable[0];
