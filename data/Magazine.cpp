#include "data/Magazine.h"

#include "data/AppSettings.h"
#include "data/DataLine.h"
#include "fw/FileException.h"
#include "fw/MessageService.h"
#include "fw/StdioFile.h"

namespace {

constexpr unsigned kNoMagazineFile = 582;

// The next significant line, as every data file is read, except that a read
// error is remembered: a magazine cut short is not a magazine the site can
// open with.
class CMagazineReader {
public:
    explicit CMagazineReader(CStdioFile& file) : m_file(file) {}

    bool Next(CString& line) {
        if (m_failed)
            return false;
        try {
            CString text;
            while (m_file.ReadString(text)) {
                text.Trim();
                if (text.IsEmpty() || text[0] == ';')
                    continue;
                line = text;
                return true;
            }
        } catch (const CFileException& e) {
            AfxMessageBox(e.GetErrorMessage(), MB_ICONSTOP);
            m_failed = true;
        }
        return false;
    }
    // The next line of the current section; false at its end line or at the
    // end of the file.
    bool NextInSection(CString& line) { return Next(line) && !IsEndLine(line); }
    bool Failed() const { return m_failed; }

private:
    CStdioFile& m_file;
    bool m_failed = false;
};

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
    m_shops.assign(kShops, MagazineShop());

    CMagazineReader reader(file);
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
                if (m_shopPosition >= kShops)
                    continue;
                const CTokenArray words(line);
                if (words.GetSize() < 2)
                    continue; // takes no figure
                MagazineShop& shop = m_shops[static_cast<std::size_t>(m_shopPosition)];
                shop.low[m_figurePosition] = ParseInt(words[0]);
                shop.high[m_figurePosition] = ParseInt(words[1]);
                if (++m_figurePosition == MagazineShop::kFigures) {
                    m_figurePosition = 0;
                    ++m_shopPosition;
                }
            }
        }
    }
    return !reader.Failed();
}
