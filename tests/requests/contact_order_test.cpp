// SPDX-License-Identifier: MIT
#include "calc/requests/contact_order.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <string>

namespace vertexcalc {
namespace {

// Right: -4.75 -0.75 x 180 as written by a fit at 12 mm, with its notes;
// left: a GP lens of -4.50 on 7.85 mm.
VisionDocument Order() {
    VisionDocument document;
    document.product = VisionProduct::Contact;
    document.eyes = {
        {Eye::Right,
         {{-4'750'000}, {-750'000}, 180},
         std::nullopt,
         false,
         std::nullopt,
         {"toric soft, schedule soft-toric, vertex distance 12 mm", "Right eye: add +1.50 not provided"}},
        {Eye::Left, {{-4'500'000}, {0}, 0}, std::nullopt, false, Decimal{7'850'000}, {}},
    };
    return document;
}

// Each meridian back to the spectacle plane by F / (1 + d·F), exact
// fractions rounded once: -4.75 -> -5.03711558854719, -5.50 ->
// -5.88865096359743, -4.50 -> -4.75687103594080 at 12 mm.
TEST(ContactOrderTest, ShowsEachLensWithItsSpectacleLensAndNotes) {
    EXPECT_EQ(ContactOrderText(Order(), 12, {}),
              "Contact lens order\n"
              "Vertex distance: 12 mm\n"
              "Right eye: -4.75 -0.75 x 180\n"
              "  at the spectacle plane: -5.03711558854719 -0.851535375050241 x 180\n"
              "  Note: toric soft, schedule soft-toric, vertex distance 12 mm\n"
              "  Note: Right eye: add +1.50 not provided\n"
              "Left eye: -4.50 DS, base curve 7.85 mm\n"
              "  at the spectacle plane: -4.7568710359408 DS\n");
}

TEST(ContactOrderTest, JsonHoldsTheSameOrder) {
    const nlohmann::json json = nlohmann::json::parse(ContactOrderJson(Order(), 12, {true, U','}));
    EXPECT_EQ(json["vertex_distance"], 12);
    EXPECT_EQ(json["eyes"][0]["lens"]["text"], "\u22124.75 \u22120.75 \u00D7 180");
    EXPECT_EQ(json["eyes"][0]["at_spectacle"]["sphere"], -5.03711558854719);
    EXPECT_EQ(json["eyes"][0]["notes"][1], "Right eye: add +1.50 not provided");
    EXPECT_EQ(json["eyes"][1]["base_curve"], 7.85);
    EXPECT_EQ(json["eyes"][1]["at_spectacle"]["sphere"], -4.7568710359408);
    EXPECT_TRUE(json["eyes"][1]["notes"].empty());
}

}  // namespace
}  // namespace vertexcalc
