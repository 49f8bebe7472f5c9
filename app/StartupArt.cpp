#include "app/StartupArt.h"

#include "data/AppSettings.h"
#include "fw/MessageService.h"
#include "gfx/PatternStore.h"

#include <iterator>

namespace {

// The rain pictures serve the fifth weather as well, so rain.dar is read twice.
const StartupArchive kArchives[] = {
    {"basepal.dar", false, 0, 1, true, "基本色盤無法讀取。"},
    {"words.dar", true, 28, 8, false, "台詞圖無法讀取。"},
    {"cooking.dar", true, 38, 1, false, "菜色圖檔無法讀取。"},
    {"dish.dar", true, 39, 1, false, "盤子圖檔無法讀取。"},
    {"pclass.dar", true, 40, 2, false, "種類圖檔無法讀取。"},
    {"face.dar", true, 42, 5, false, "臉的圖檔無法讀取。"},
    {"fine.dar", true, 48, 6, false, "天氣圖檔無法讀取。"},
    {"cloud.dar", true, 54, 6, false, "天氣圖檔無法讀取。"},
    {"rain.dar", true, 60, 6, false, "天氣圖檔無法讀取。"},
    {"snow.dar", true, 66, 6, false, "天氣圖檔無法讀取。"},
    {"rain.dar", true, 72, 6, false, "天氣圖檔無法讀取。"},
    {"cook1.dar", true, 78, 4, false, "無聊廚師圖檔無法讀取。"},
    {"cook2.dar", true, 82, 10, false, "忙碌廚師圖檔無法讀取。"},
    {"star.dar", true, 92, 2, false, "星星圖檔無法讀取。"},
};

} // namespace

const StartupArchive* StartupArchives(int* count) {
    if (count)
        *count = static_cast<int>(std::size(kArchives));
    return kArchives;
}

bool LoadStartupArt(const CAppSettings& settings) {
    for (const StartupArchive& archive : kArchives) {
        // The search tells the player about a missing file itself; the
        // archive then counts as read with no pictures.
        const CString path = archive.searched ? settings.FindImageFile(archive.file) : CString(archive.file);
        const int read = path.IsEmpty() ? 0 : PatEntryDARFile(archive.firstSlot, archive.pictures, path);
        const bool ok = archive.atLeastOne ? read > 0 : read == archive.pictures;
        if (!ok) {
            AfxMessageBox(CString::FromUtf8(archive.message), MB_ICONSTOP);
            return false;
        }
    }
    return true;
}
