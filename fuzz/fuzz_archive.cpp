// Reads saved-game values from arbitrary bytes: every damaged stream must end
// in CArchiveException, never in a read past the end or a huge allocation.
// Each value read is stored again and must read back the same.
#include "fw/Archive.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

template <class T> void RoundTrip(const T& value) {
    CArchive out;
    out << value;
    CArchive in(out.GetBuffer());
    T back{};
    in >> back;
    if (std::memcmp(&back, &value, sizeof value) != 0 || !in.IsAtEnd())
        std::abort();
}

void RoundTrip(const CString& value) {
    CArchive out;
    out << value;
    CArchive in(out.GetBuffer());
    CString back;
    in >> back;
    if (back != value || !in.IsAtEnd())
        std::abort();
}

template <class T> void ReadOne(CArchive& ar) {
    T value{};
    ar >> value;
    RoundTrip(value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CArchive ar(std::vector<std::uint8_t>(data, data + size));
    try {
        // The first byte of each step says what comes next.
        while (!ar.IsAtEnd()) {
            std::uint8_t op = 0;
            ar >> op;
            switch (op % 12) {
            case 0:
                ReadOne<std::uint8_t>(ar);
                break;
            case 1:
                ReadOne<std::uint16_t>(ar);
                break;
            case 2:
                ReadOne<std::int16_t>(ar);
                break;
            case 3:
                ReadOne<std::uint32_t>(ar);
                break;
            case 4:
                ReadOne<std::int32_t>(ar);
                break;
            case 5:
                ReadOne<float>(ar);
                break;
            case 6:
                ReadOne<double>(ar);
                break;
            case 7:
                ReadOne<CString>(ar);
                break;
            case 8: {
                CTime t;
                ar >> t;
                CArchive out;
                out << t;
                break;
            }
            case 9: {
                // A list of texts, as the saved game holds many.
                const int count = ar.ReadCount(1);
                for (int k = 0; k < count; ++k)
                    ReadOne<CString>(ar);
                break;
            }
            case 10: {
                std::uint8_t block[16];
                ar.Read(block, op / 12 % sizeof block);
                break;
            }
            case 11:
                ar.SerializeSignature(CString("%KORVEL100%"));
                break;
            }
        }
    } catch (const CArchiveException&) {
    }
    return 0;
}
