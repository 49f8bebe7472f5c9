// The people of the sample restaurant: every guest's picture sheet, the
// waiters and cooks (their sheets and the faces the hiring pages show) and
// the uniforms. The mood balloons and the cooks' kitchen poses are start-up
// art (gen_startup).
//
// Sheet layouts, as the game reads them (F = 3 pictures per direction):
//   guest   16: four walking blocks, then four seated pictures (sides 1..4)
//   waiter  24: four walking blocks empty-handed, four carrying a tray
//   cook    12: four walking blocks (cooks are drawn in the kitchen by pose)
// The walking blocks are, in order, the directions "next column" (lower
// right, seen from the front), "next row" (lower left, front), "previous
// column" (upper left, back) and "previous row" (upper right, back).
#include "tools/art/ArtIo.h"
#include "tools/art/Canvas.h"
#include "tools/art/PersonArt.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using art::Build;
using art::Canvas;
using art::Hair;
using art::Hands;
using art::Look;
using art::Ramp;
using art::Shade;

// Pictures per direction. The walk loop and the counts handed to WriteSheet both use it: 4 * 3 + 4
// = 16 for a guest, 8 * 3 = 24 for waiters and uniforms, 4 * 3 = 12 for a cook. Changing it alters
// every sheet layout the game reads, not just the smoothness of the walk.
constexpr int kFrames = 3;

// Pairs a look with the middle part of its file names. Only the pointer is kept, so the id must
// outlive the vector; the string literals used below do.
struct NamedLook {
    // Generate puts a prefix and ".dar" around this: "old_m" becomes vis_old_m.dar. It must be
    // unique within one list, because two equal ids would share a path. The same id may appear in
    // different lists, as "wang" does for a waiter and a cook, since the prefixes wtr_ and ck_
    // keep the files apart.
    const char* id;
    Look look;
};

// Fills in the parts each person must choose. Hair, top and bottom are passed as a ramp plus a
// shade within it, while extras such as tie, collar or bag take one finished colour from Shade and
// are set by the caller afterwards.
Look Make(Build build, Ramp hair, int hairShade, Hair style, Ramp top, int topShade, Ramp bottom,
          int bottomShade, bool skirt = false) {
    // Anything not assigned below keeps the default that Look gives it, so a person has a cane,
    // glasses or a cap only where the caller adds one.
    Look l;
    l.build = build;
    l.hair = hair;
    l.hairShade = hairShade;
    l.hairStyle = style;
    l.top = top;
    l.topShade = topShade;
    l.bottom = bottom;
    l.bottomShade = bottomShade;
    l.skirt = skirt;
    return l;
}

// The same ramp and shade that the white tops below pass to Make, so collars and aprons in this
// colour match those shirts exactly.
const std::uint8_t kShirtWhite = Shade(Ramp::Grey, 15);

// The guests: one look per kind of person the guest types are made of.
std::vector<NamedLook> GuestLooks() {
    std::vector<NamedLook> v;
    // Takes the look by value, so l can be reused for the next person without touching the stored
    // entry.
    auto add = [&](const char* id, Look l) { v.push_back({id, l}); };
    Look l;
    l = Make(Build::Old, Ramp::Grey, 12, Hair::Bald, Ramp::Khaki, 4, Ramp::Brown, 3);
    l.cane = true;
    add("old_m", l);
    add("old_f", Make(Build::Old, Ramp::Grey, 12, Hair::Bun, Ramp::Purple, 4, Ramp::Purple, 2, true));
    // Assigning a fresh result from Make also clears the extras of the person before; without it
    // the cane set for old_m would carry over to mid_m. Set extras after this assignment, never
    // before it.
    l = Make(Build::Adult, Ramp::Hair, 1, Hair::Short, Ramp::Green, 4, Ramp::Khaki, 3);
    l.glasses = true;
    add("mid_m", l);
    add("mid_f", Make(Build::Adult, Ramp::Hair, 2, Hair::Bob, Ramp::Pink, 4, Ramp::Beige, 3, true));
    // Top and bottom share one ramp and shade, so the clothes read as a suit, with the tie and
    // collar as the only contrast.
    l = Make(Build::Adult, Ramp::Hair, 0, Hair::Short, Ramp::Grey, 5, Ramp::Grey, 5);
    l.tie = Shade(Ramp::Red, 4);
    l.collar = kShirtWhite;
    add("off_m", l);
    l = Make(Build::Adult, Ramp::Hair, 2, Hair::Short, Ramp::Brown, 4, Ramp::Khaki, 2);
    add("husb", l);
    add("wife", Make(Build::Adult, Ramp::Hair, 1, Hair::Bun, Ramp::Teal, 4, Ramp::Teal, 2, true));
    add("dad", Make(Build::Adult, Ramp::Hair, 1, Hair::Short, Ramp::Orange, 4, Ramp::Blue, 2));
    add("mom", Make(Build::Adult, Ramp::Hair, 3, Hair::Long, Ramp::Lime, 4, Ramp::Khaki, 4, true));
    add("son", Make(Build::Child, Ramp::Hair, 1, Hair::Spiky, Ramp::Red, 4, Ramp::Blue, 3));
    add("daughter", Make(Build::Child, Ramp::Hair, 2, Hair::Ponytail, Ramp::Pink, 5, Ramp::Pink, 3, true));
    l = Make(Build::Adult, Ramp::Hair, 1, Hair::Short, Ramp::Blue, 2, Ramp::Blue, 1);
    l.tie = Shade(Ramp::Gold, 5);
    l.collar = kShirtWhite;
    add("yoff_m", l);
    l = Make(Build::Adult, Ramp::Hair, 2, Hair::Ponytail, Ramp::Blue, 3, Ramp::Blue, 2, true);
    l.collar = kShirtWhite;
    add("yoff_f", l);
    l = Make(Build::Adult, Ramp::Hair, 0, Hair::Short, Ramp::Wine, 3, Ramp::Grey, 3);
    l.collar = kShirtWhite;
    add("adu_m", l);
    add("adu_f", Make(Build::Adult, Ramp::HairBlond, 3, Hair::Long, Ramp::Purple, 5, Ramp::Purple, 3, true));
    add("yng_m", Make(Build::Adult, Ramp::HairBlond, 2, Hair::Spiky, Ramp::Orange, 5, Ramp::Blue, 3));
    add("yng_f", Make(Build::Adult, Ramp::Hair, 2, Hair::Long, Ramp::Gold, 6, Ramp::Blue, 4, true));
    l = Make(Build::Adult, Ramp::Hair, 2, Hair::Short, Ramp::Teal, 5, Ramp::Khaki, 3);
    l.bag = Shade(Ramp::Brown, 3);
    add("ycp_m", l);
    add("ycp_f", Make(Build::Adult, Ramp::Hair, 3, Hair::Bob, Ramp::Sunset, 5, Ramp::Cream, 4, true));
    l = Make(Build::Teen, Ramp::Hair, 0, Hair::Short, Ramp::Night, 3, Ramp::Night, 3);
    l.bag = Shade(Ramp::Brown, 3);
    add("hs_m", l);
    l = Make(Build::Teen, Ramp::Hair, 0, Hair::Long, Ramp::Grey, 14, Ramp::Blue, 2, true);
    l.collar = Shade(Ramp::Blue, 2);
    l.tie = Shade(Ramp::Red, 5);
    add("hs_f", l);
    l = Make(Build::Child, Ramp::Hair, 1, Hair::Short, Ramp::Sky, 5, Ramp::Blue, 2);
    l.cap = Shade(Ramp::Gold, 6);
    l.bag = Shade(Ramp::Red, 3);
    add("kid_m", l);
    l = Make(Build::Child, Ramp::Hair, 1, Hair::Bob, Ramp::Cream, 6, Ramp::Red, 3, true);
    l.cap = Shade(Ramp::Gold, 6);
    l.bag = Shade(Ramp::Red, 3);
    add("kid_f", l);
    l = Make(Build::Adult, Ramp::HairBlond, 5, Hair::Short, Ramp::Gold, 5, Ramp::Khaki, 5);
    l.glasses = true;
    l.bag = Shade(Ramp::Brown, 2);
    add("tourist", l);
    l = Make(Build::Adult, Ramp::Hair, 1, Hair::Short, Ramp::Khaki, 3, Ramp::Khaki, 2);
    l.skin = Ramp::SkinTan;
    l.cap = Shade(Ramp::Orange, 5);
    add("worker", l);
    l = Make(Build::Adult, Ramp::Grey, 11, Hair::Short, Ramp::Grey, 2, Ramp::Grey, 2);
    l.tie = Shade(Ramp::Wine, 5);
    l.collar = kShirtWhite;
    l.glasses = true;
    add("critic", l);
    return v;
}

// Waiters as the candidates come to the interview; the uniforms replace
// their clothes once they are hired.
std::vector<NamedLook> WaiterLooks() {
    // Each entry yields two files in Generate, a walking sheet and a portrait, both drawn from
    // this one look, so a change here keeps the face and the figure in step.
    std::vector<NamedLook> v;
    Look l;
    l = Make(Build::Adult, Ramp::Hair, 1, Hair::Ponytail, Ramp::Grey, 15, Ramp::Grey, 2, true);
    l.vest = Shade(Ramp::Grey, 2);
    v.push_back({"chen", l});
    l = Make(Build::Adult, Ramp::Hair, 0, Hair::Short, Ramp::Grey, 15, Ramp::Grey, 2);
    l.vest = Shade(Ramp::Grey, 2);
    l.tie = Shade(Ramp::Red, 3);
    v.push_back({"lin", l});
    l = Make(Build::Adult, Ramp::Hair, 2, Hair::Bun, Ramp::Grey, 15, Ramp::Wine, 3, true);
    l.apron = kShirtWhite;
    v.push_back({"wang", l});
    l = Make(Build::Adult, Ramp::Hair, 1, Hair::Spiky, Ramp::Grey, 15, Ramp::Night, 3);
    l.vest = Shade(Ramp::Night, 3);
    v.push_back({"huang", l});
    l = Make(Build::Adult, Ramp::Hair, 2, Hair::Bob, Ramp::Pink, 6, Ramp::Grey, 3, true);
    l.apron = kShirtWhite;
    v.push_back({"hsu", l});
    l = Make(Build::Adult, Ramp::Hair, 0, Hair::Short, Ramp::Grey, 15, Ramp::Grey, 1);
    l.vest = Shade(Ramp::Grey, 1);
    l.tie = kShirtWhite;
    l.glasses = true;
    v.push_back({"kao", l});
    l = Make(Build::Adult, Ramp::HairBlond, 5, Hair::Spiky, Ramp::Gold, 6, Ramp::Gold, 3);
    l.vest = Shade(Ramp::Gold, 3);
    l.tie = Shade(Ramp::Red, 5);
    v.push_back({"qmx", l}); // the special candidate, in gold
    return v;
}

// The four uniforms: two for the waiters, two for the waitresses.
std::vector<NamedLook> UniformLooks() {
    // These are complete people, hair included, because each uniform gets a full walking sheet of
    // its own and an enlarged preview. Nothing here is combined with a look from WaiterLooks.
    std::vector<NamedLook> v;
    Look l;
    l = Make(Build::Adult, Ramp::Hair, 1, Hair::Short, Ramp::Grey, 15, Ramp::Grey, 1);
    l.vest = Shade(Ramp::Grey, 1);
    l.tie = Shade(Ramp::Grey, 1);
    v.push_back({"man01", l});
    l = Make(Build::Adult, Ramp::Hair, 1, Hair::Short, Ramp::Grey, 15, Ramp::Wine, 2);
    l.vest = Shade(Ramp::Wine, 3);
    l.tie = Shade(Ramp::Gold, 6);
    v.push_back({"man02", l});
    l = Make(Build::Adult, Ramp::Hair, 2, Hair::Bun, Ramp::Grey, 2, Ramp::Grey, 2, true);
    l.apron = kShirtWhite;
    l.collar = kShirtWhite;
    v.push_back({"wom01", l});
    l = Make(Build::Adult, Ramp::Hair, 2, Hair::Ponytail, Ramp::Teal, 4, Ramp::Teal, 2, true);
    l.apron = Shade(Ramp::Cream, 7);
    v.push_back({"wom02", l});
    return v;
}

std::vector<NamedLook> CookLooks() {
    std::vector<NamedLook> v;
    // Holds what the cooks have in common, so the entries differ only in hair, cut and skin. The
    // skin argument may be left out; only "hsu" passes another one.
    auto cook = [](Ramp hair, int shade, bool female, Ramp skin = Ramp::Skin) {
        Look l =
            Make(Build::Adult, hair, shade, female ? Hair::Bob : Hair::Short, Ramp::Grey, 15, Ramp::Grey, 4);
        l.chefHat = true;
        // Two shades away from the jacket's 15 on the same ramp, so the apron does not merge with
        // it.
        l.apron = Shade(Ramp::Grey, 13);
        l.collar = Shade(Ramp::Red, 4);
        l.skin = skin;
        return l;
    };
    v.push_back({"wang", cook(Ramp::Grey, 8, false)});
    v.push_back({"li", cook(Ramp::Hair, 1, true)});
    v.push_back({"hsu", cook(Ramp::Hair, 0, false, Ramp::SkinTan)});
    v.push_back({"tsai", cook(Ramp::Hair, 2, true)});
    return v;
}

// The four walking blocks in the game's order. Empty rows over the head are
// cut away (the same for every picture of the sheet), so a child's balloon
// sits on a child's head and not where an adult's would be.
void AddWalkBlocks(std::vector<darpack::DarPicture>* out, const Look& look, Hands hands) {
    // Pictures are appended to out and nothing already there is cleared, so the order of calls
    // sets the order of blocks in the sheet. All twelve are drawn before any is stored, since the
    // row to cut at is known only once every one has been scanned.
    std::vector<Canvas> pics;
    for (int block = 0; block < 4; ++block)
        for (int frame = 0; frame < kFrames; ++frame) {
            // Two drawings serve four directions: blocks 0 and 1 use the front view, 2 and 3 the
            // back view, and the odd block of each pair is the mirror image. Block 3, frame 1 is
            // therefore picture 3 * 3 + 1 = 10 of the call, a flipped back view.
            bool back = block >= 2;
            Canvas c = art::DrawFigure(look, back, frame, hands);
            bool mirror = block == 1 || block == 3;
            pics.push_back(mirror ? c.FlippedH() : c);
        }
    // Starts at the full height, meaning no drawn pixel found yet. The scan lowers it to the
    // highest row holding anything but the key colour, and stops early on rows that could no
    // longer improve it.
    int top = pics.front().Height();
    for (const Canvas& c : pics)
        for (int y = 0; y < c.Height() && y < top; ++y)
            for (int x = 0; x < c.Width(); ++x)
                if (c.Get(x, y) != art::kKey) {
                    top = std::min(top, y);
                    break;
                }
    // Keeps one empty row above the highest pixel: if that is row 9, the cut is at row 8. The max
    // covers a figure that already touches row 0.
    top = std::max(0, top - 1);
    for (const Canvas& c : pics)
        out->push_back(c.Crop(0, top, c.Width(), c.Height() - top).ToPicture());
}

bool WriteSheet(const std::string& image, const std::string& name,
                const std::vector<darpack::DarPicture>& pics, std::size_t expected) {
    // The game finds pictures by position, so a sheet of the wrong length is reported and not
    // written.
    if (pics.size() != expected) {
        std::fprintf(stderr, "%s: %zu pictures instead of %zu\n", name.c_str(), pics.size(), expected);
        return false;
    }
    return art::WriteArchive(image + "/" + name, pics);
}

bool Generate(const std::string& gameDir) {
    const std::string image = art::GameFolder(gameDir, "image");
    if (image.empty())
        return false;
    // Collects the result of all the files. Below, the write stands to the left of "&& ok", so it
    // still runs after an earlier failure; with the operands swapped, the first failure would skip
    // every later file.
    bool ok = true;

    for (const NamedLook& g : GuestLooks()) {
        std::vector<darpack::DarPicture> pics;
        AddWalkBlocks(&pics, g.look, Hands::Walk);
        // Sides count from 1, not 0. These four pictures follow the twelve walking ones and bypass
        // the cropping in AddWalkBlocks, so they keep the full size DrawSeated gives them.
        for (int side = 1; side <= 4; ++side)
            pics.push_back(art::DrawSeated(g.look, side).ToPicture());
        ok = WriteSheet(image, std::string("vis_") + g.id + ".dar", pics, 4 * kFrames + 4) && ok;
    }

    // Empty-handed blocks must come first: they fill pictures 0 to 11, and the tray blocks 12 to
    // 23. Waiters and uniforms share this so that their sheets have the same layout.
    auto staffSheet = [&](const std::string& name, const Look& look) {
        std::vector<darpack::DarPicture> pics;
        AddWalkBlocks(&pics, look, Hands::Walk);
        AddWalkBlocks(&pics, look, Hands::Tray);
        return WriteSheet(image, name, pics, 8 * kFrames);
    };
    for (const NamedLook& w : WaiterLooks()) {
        ok = staffSheet(std::string("wtr_") + w.id + ".dar", w.look) && ok;
        ok = WriteSheet(image, std::string("face_w_") + w.id + ".dar",
                        {art::DrawPortrait(w.look, 2).ToPicture()}, 1) &&
             ok;
    }
    for (const NamedLook& u : UniformLooks()) {
        ok = staffSheet(std::string("uni_") + u.id + ".dar", u.look) && ok;
        // The preview is the front standing figure at three times its size. The canvas must be
        // scaled by the same 3 as the blit, and it starts filled with the key colour, which counts
        // as empty around the figure.
        Canvas big(art::kPersonW * 3, art::kPersonH * 3, art::kKey);
        big.BlitScaled(art::DrawFigure(u.look, false, 0), 0, 0, 3);
        ok = WriteSheet(image, std::string("uni_") + u.id + "_pv.dar", {big.ToPicture()}, 1) && ok;
    }
    for (const NamedLook& k : CookLooks()) {
        std::vector<darpack::DarPicture> pics;
        // Cooks get no tray blocks, hence 12 pictures where a waiter has 24.
        AddWalkBlocks(&pics, k.look, Hands::Walk);
        ok = WriteSheet(image, std::string("ck_") + k.id + ".dar", pics, 4 * kFrames) && ok;
        ok = WriteSheet(image, std::string("face_c_") + k.id + ".dar",
                        {art::DrawPortrait(k.look, 2).ToPicture()}, 1) &&
             ok;
    }

    return ok;
}

} // namespace

int main(int argc, char** argv) {
    return art::RunGenerator(argc, argv, Generate);
}
