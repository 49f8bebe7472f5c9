/*
 * Turns one magazine file into a title, a picture name and a fixed table of rivals with their
 * figure ranges. Load resolves the name and opens the file, then Parse handles the sections in
 * whatever order they appear. Names and figures are matched purely by position, so both sections
 * count from zero and neither has to come first.
 */
#include "data/Magazine.h"

#include "data/AppSettings.h"
#include "data/DataLine.h"
#include "data/SiteFileReader.h"
#include "fw/FileException.h"
#include "fw/MessageService.h"
#include "fw/StdioFile.h"

namespace {

constexpr unsigned kNoMagazineFile = 582;

} // namespace

CMagazine::CMagazine() : m_shops(kShops) {}

bool CMagazine::Load(const CString& name, const CAppSettings& settings) {
    const CString path = settings.FindScreenFile(name);
    if (path.IsEmpty()) {
        AfxMessageBox(kNoMagazineFile, MB_ICONEXCLAMATION);
        return false;
    }
    CStdioFile file;
    CFileException error;
    if (!file.Open(path, &error)) {
        AfxMessageBox(error.GetErrorMessage(), MB_ICONSTOP);
        return false;
    }
    return Parse(file);
}

bool CMagazine::Parse(CStdioFile& file) {
    m_name.Empty();
    // Restores the full table size as well as blank entries, because the sections below write by
    // index and never grow the vector.
    m_shops.assign(kShops, MagazineShop());

    CSiteFileReader reader(file);
    CString line;
    while (reader.Next(line)) {
        // Headers are compared exactly; anything else between sections is
        // passed over.
        if (line == "[name]") {
            while (reader.NextInSection(line))
                m_name = line;
        } else if (line == "[image]") {
            while (reader.NextInSection(line))
                m_image = line;
        } else if (line == "[shop]") {
            m_shopPosition = 0;
            while (reader.NextInSection(line)) {
                if (m_shopPosition < kShops)
                    m_shops[static_cast<std::size_t>(m_shopPosition++)].name = line;
            }
        } else if (line == "[element]") {
            m_shopPosition = 0;
            m_figurePosition = 0;
            while (reader.NextInSection(line)) {
                // Once the table is full the loop keeps reading, so the rest of the section is
                // used up here and not by the outer loop.
                if (m_shopPosition >= kShops)
                    continue;
                const CTokenArray words(line);
                if (words.GetSize() < 2)
                    continue; // takes no figure
                MagazineShop& shop = m_shops[static_cast<std::size_t>(m_shopPosition)];
                shop.low[m_figurePosition] = ParseInt(words[0]);
                shop.high[m_figurePosition] = ParseInt(words[1]);
                // The rival advances only after its tenth pair. The 24th usable line, for example,
                // fills figure 3 of rival 2, both counted from 0.
                if (++m_figurePosition == MagazineShop::kFigures) {
                    m_figurePosition = 0;
                    ++m_shopPosition;
                }
            }
        }
    }
    return !reader.Failed();
}
