/*
 * Reads a site file into the hour tables, the preview data and the guest modifiers, and answers
 * questions about the current hour's traffic and guests. ParseSiteFile picks a reader by section
 * header; the layout and magazine sections load further files on the spot and end the whole read
 * when that fails. The tables carry no day or hour labels, so a line's place in its section
 * decides its slot. SelectHourSlot must run as time moves on, because the traffic, local and
 * guest-mix getters use the day block and slot it stored.
 */
#include "data/ShopSite.h"

#include "data/AppSettings.h"
#include "data/DataLine.h"
#include "data/ShopSiteHost.h"
#include "data/SiteFileReader.h"
#include "fw/Big5.h"
#include "fw/FileException.h"
#include "fw/GameTime.h"
#include "fw/MessageService.h"
#include "fw/StdioFile.h"

#include <climits>
#include <string>

namespace {

// These sizes are the limits for the running positions in ParseSiteFile and keep the indices
// divided out of them in range: the last filter position, 839, is block 6, weather 4, hour 23.
constexpr int kSlotsPerTable = CShopSite::kDayBlocks * CShopSite::kHours;    // 168
constexpr int kFiltersPerBlock = TrafficSlot::kWeathers * CShopSite::kHours; // 120
constexpr int kFiltersPerTable = CShopSite::kDayBlocks * kFiltersPerBlock;   // 840
constexpr const char* kDefaultMagazine = "local.mag";

// The site comment as the events insert it: "%n" is a line break (CR LF) and
// "%%" a percent sign. The comment comes from a data file, so any other '%'
// sequence stays exactly as written; there is never an argument to insert.
CString FormatSiteComment(const CString& text) {
    std::string out;
    const std::string_view s = text.view();
    for (std::size_t i = 0; i < s.size();) {
        // Advances by whole Big5 characters, so only a single-byte '%' can start a sequence and no
        // double-byte character is split.
        const std::size_t n = fw::Big5CharLen(s, i);
        // "50%%%nA" becomes "50%", a line break and "A". A '%' that ends the text has no partner
        // and is copied as it is.
        if (n == 1 && s[i] == '%' && i + 1 < s.size() && (s[i + 1] == 'n' || s[i + 1] == '%')) {
            out += s[i + 1] == 'n' ? "\r\n" : "%";
            i += 2;
            continue;
        }
        out.append(s.substr(i, n));
        i += n;
    }
    return CString(std::move(out));
}

// The last line of a section, or false when it held none.
bool ReadLastLine(CSiteFileReader& reader, CString& last) {
    // Tells an empty section from one that was read; without a line, the caller's string is left
    // untouched.
    bool any = false;
    CString line;
    while (reader.NextInSection(line)) {
        last = line;
        any = true;
    }
    return any;
}

} // namespace

CShopSite::CShopSite(const CAppSettings& settings) : m_settings(settings) {
    // The finder holds a pointer to this site, so it works only while the object stays where it
    // is. Each search also overwrites m_lastPicture, even when its result is empty.
    for (auto& list : m_layerPictures)
        list.SetFileFinder([this](const CString& name) {
            m_lastPicture = m_settings.FindImageFile(name);
            return m_lastPicture;
        });
    ResetLayerSlots();
    m_defaultMagazine.Load(kDefaultMagazine, m_settings);
}

CShopSite::~CShopSite() {
    if (m_siteLoaded)
        Clear();
}

bool CShopSite::Load(const CString& path) {
    // Stored before the open, so after a failed load it names the file that was asked for, not the
    // one still in use.
    m_sitePath = path;
    CStdioFile file;
    CFileException error;
    if (!file.Open(path, &error)) {
        AfxMessageBox(error.GetErrorMessage(), MB_ICONSTOP);
        return false;
    }
    return ParseSiteFile(file);
}

void CShopSite::ResetHourSlots() {
    for (auto& block : m_hourSlots)
        for (int h = 0; h < kHours; ++h) {
            TrafficSlot& slot = block[h];
            // Hour 13 gets 1300 to 1359. The windows have the same hhmm form as the time in
            // SelectHourSlot, and both ends belong to the hour.
            slot.from = h * 100;
            slot.to = h * 100 + 59;
            slot.traffic = 0;
            slot.traffic2 = 0;
            for (double& f : slot.filter)
                f = 0.0;
            slot.weights.RemoveAll();
            // The list gets its full length here because [visitor] assigns by index, and a site
            // without that section still needs an entry for each guest type.
            slot.weights.SetSize(TrafficSlot::kGuestTypes);
            slot.jimo = 0;
        }
}

bool CShopSite::ParseSiteFile(CStdioFile& file) {
    // Set before the first line is read, so that the destructor also clears a site whose load
    // broke off halfway.
    m_siteLoaded = 1;
    // Sections missing from the file leave their zeros. Without [filter] all factors stay 0, and
    // GetTrafficPercent then gives 0 whatever the traffic tables say.
    ResetHourSlots();

    CSiteFileReader reader(file);
    CString line;
    while (reader.Next(line)) {
        if (line == "[shop]") {
            CString layout;
            // The order of the tests matters: a name from a section that was empty or broke off is
            // never passed on to LoadLayout. On failure the sections further down are not read.
            if (!ReadLastLine(reader, layout) || reader.Failed() || !LoadLayout(layout))
                return false;
        } else if (line == "[magazine]") {
            CString magazine;
            if (!ReadLastLine(reader, magazine) || reader.Failed() ||
                !m_siteMagazine.Load(magazine, m_settings))
                return false;
        } else if (line == "[traffic]" || line == "[traffic2]") {
            // Has to be noted before the inner loop, which overwrites the header in line with the
            // section's data.
            const bool second = line == "[traffic2]";
            int position = 0;
            while (reader.NextInSection(line)) {
                const CTokenArray words(line);
                if (words.GetSize() < 1 || position >= kSlotsPerTable)
                    continue;
                // Hours run fastest: position 30 is block 1, hour 6. A line without words takes no
                // position, so it does not shift the hours after it.
                TrafficSlot& slot = m_hourSlots[position / kHours][position % kHours];
                (second ? slot.traffic2 : slot.traffic) = ParseInt(words[0]);
                ++position;
            }
        } else if (line == "[preview]") {
            while (reader.NextInSection(line)) {
                if (!IsKeyLine(line))
                    continue;
                const CTokenArray words(line);
                if (words.GetSize() < 2)
                    continue;
                const CString key = LowerKey(words[0]);
                if (key == "*name")
                    m_name = words[1];
                else if (key == "*deposit")
                    m_deposit = ParseInt(words[1]);
                else if (key == "*price")
                    m_rent = ParseInt(words[1]);
                else if (key == "*sscomment")
                    m_comment = FormatSiteComment(words[1]);
            }
        } else if (line == "[filter]") {
            int position = 0;
            while (reader.NextInSection(line)) {
                const CTokenArray words(line);
                if (words.GetSize() < 1 || position >= kFiltersPerTable)
                    continue;
                // The file gives 24 hours for one weather, then the next weather, then the next
                // day. Position 300 is block 2, weather 2, hour 12; the hour can be taken from the
                // whole position because a block is a multiple of 24.
                const int block = position / kFiltersPerBlock;
                const int weather = position % kFiltersPerBlock / kHours;
                m_hourSlots[block][position % kHours].filter[weather] = ParseDouble(words[0]);
                ++position;
            }
        } else if (line == "[visitor]") {
            int position = 0;
            while (reader.NextInSection(line)) {
                const CTokenArray words(line);
                // A line with too few weights is dropped without using up an hour, so the next
                // complete line fills that slot. Words beyond the last guest type are ignored.
                if (words.GetSize() < TrafficSlot::kGuestTypes || position >= kSlotsPerTable)
                    continue;
                TrafficSlot& slot = m_hourSlots[position / kHours][position % kHours];
                for (int t = 0; t < TrafficSlot::kGuestTypes; ++t)
                    slot.weights[t] = static_cast<unsigned int>(ParseInt(words[t]));
                ++position;
            }
        } else if (line == "[jimo]") {
            int hour = 0;
            while (reader.NextInSection(line)) {
                const CTokenArray words(line);
                if (words.GetSize() < 1 || hour >= kHours)
                    continue;
                // Only block 0 is filled from the file, at most one value for each hour; the copy
                // to the other days has to wait until the section is finished.
                m_hourSlots[0][hour++].jimo = ParseInt(words[0]);
            }
            // Locals come and go alike on every day of the week.
            for (int block = 1; block < kDayBlocks; ++block)
                for (int h = 0; h < kHours; ++h)
                    m_hourSlots[block][h].jimo = m_hourSlots[0][h].jimo;
        } else if (line == "[setting]") {
            while (reader.NextInSection(line)) {
                if (!IsKeyLine(line))
                    continue;
                const CTokenArray words(line);
                if (words.GetSize() < 2)
                    continue;
                const CString key = LowerKey(words[0]);
                const int value = ParseInt(words[1]);
                if (key == "*money")
                    m_guestMoney = value;
                else if (key == "*grade")
                    m_guestGrade = value;
                else if (key == "*trend")
                    m_guestTrend = value;
                else if (key == "*clean")
                    m_guestClean = value;
                else if (key == "*hope")
                    m_guestHope = value;
                else if (key == "*stay")
                    m_guestStay = value;
            }
        }
    }
    // The loop ends both at the end of the file and on a read error, and only Failed tells the two
    // apart.
    return !reader.Failed();
}

void CShopSite::ResetRunCounters() {
    for (int& v : m_layerValues)
        v = 0;
    // m_game is null until the view sets it, so a layout loaded before that resets only the layer
    // values.
    if (m_game)
        m_game->ResetShopConditionFigures();
}

void CShopSite::SelectHourSlot(const CTime& time, int weekday) {
    // 14:35 becomes 1435, to be compared with the slot windows.
    const int t = time.GetHour() * 100 + time.GetMinute();
    m_dayBlock = weekday == 7 ? 0 : weekday;
    m_hourSlot = 0;
    // A weekday outside the tables is kept in m_dayBlock as it came. CurrentSlot then returns
    // null, and the getters answer with nothing instead of another day's values.
    if (m_dayBlock < 0 || m_dayBlock >= kDayBlocks)
        return;
    for (int h = 0; h < kHours; ++h) {
        const TrafficSlot& slot = m_hourSlots[m_dayBlock][h];
        if (slot.from <= t && t <= slot.to) {
            m_hourSlot = h;
            return;
        }
    }
}

const TrafficSlot* CShopSite::CurrentSlot() const {
    // The indices are public members that can be set without SelectHourSlot, so they are checked
    // at each use.
    if (m_dayBlock < 0 || m_dayBlock >= kDayBlocks || m_hourSlot < 0 || m_hourSlot >= kHours)
        return nullptr;
    return &m_hourSlots[m_dayBlock][m_hourSlot];
}

const TrafficSlot& CShopSite::GetHourSlot(int dayBlock, int hour) const {
    // Unlike CurrentSlot, this does not check its indices.
    return m_hourSlots[dayBlock][hour];
}

int CShopSite::GetTrafficPercent() const {
    const TrafficSlot* slot = CurrentSlot();
    if (!slot || m_weather < 0 || m_weather >= TrafficSlot::kWeathers)
        return 0;
    const int v = m_trafficSwitch == 0 ? slot->traffic : slot->traffic2;
    // A value of 50 with factor 0.35 is 17.5 and is returned as 17, since the cast drops the
    // fraction. With 80 and 1.5 the product is 120 and the result 100.
    const double traffic = slot->filter[m_weather] * v;
    // Only the top is bounded: a negative table value gives negative traffic.
    if (traffic > 100.0)
        return 100;
    if (traffic <= static_cast<double>(INT_MIN))
        return INT_MIN; // a factor far out of scale; the cast alone would be undefined
    return static_cast<int>(traffic);
}

int CShopSite::GetJimoCount() const {
    const TrafficSlot* slot = CurrentSlot();
    return slot ? slot->jimo : 0;
}

void CShopSite::GetVisitorMix(CUIntArray& mix) const {
    // The list is not emptied first, and without a valid slot nothing is added. A caller who wants
    // this hour alone must pass an empty list and be ready to get it back empty.
    if (const TrafficSlot* slot = CurrentSlot())
        mix.Append(slot->weights);
}
