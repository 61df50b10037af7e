// SPDX-License-Identifier: MIT
#include "calc/optics/builtin_schedules.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace vertexcalc {
namespace {

constexpr Band kNoCylinder{{0}, {0}, {1}};

TEST(BuiltinSchedulesTest, HoldTheTypicalRanges) {
    const Schedule soft = *BuiltinSchedule("soft");
    EXPECT_EQ(soft.spheres, (std::vector<Band>{{{-12'000'000}, {-6'500'000}, {500'000}},
                                               {{-6'000'000}, {6'000'000}, {250'000}},
                                               {{6'500'000}, {8'000'000}, {500'000}}}));
    EXPECT_EQ(soft.cylinders, std::vector<Band>{kNoCylinder});

    const Schedule toric = *BuiltinSchedule("soft-toric");
    EXPECT_EQ(toric.spheres, soft.spheres);
    EXPECT_EQ(toric.cylinders, (std::vector<Band>{{{-2'250'000}, {-2'250'000}, {1}},
                                                  {{-1'750'000}, {-1'750'000}, {1}},
                                                  {{-1'250'000}, {-1'250'000}, {1}},
                                                  {{-750'000}, {-750'000}, {1}},
                                                  kNoCylinder}));
    EXPECT_EQ(toric.axisStep, 10);

    const Schedule gp = *BuiltinSchedule("gp");
    EXPECT_EQ(gp.spheres, (std::vector<Band>{{{-25'000'000}, {25'000'000}, {125'000}}}));
    EXPECT_EQ(gp.cylinders, (std::vector<Band>{{{-10'000'000}, {0}, {125'000}}}));

    EXPECT_FALSE(BuiltinSchedule("hard"));
    for (const BuiltinScheduleText& builtin : kBuiltinSchedules) {
        EXPECT_EQ(BuiltinSchedule(builtin.name)->name, builtin.name);
        EXPECT_NE(builtin.json.find("Check the lens against the"), std::string_view::npos) << builtin.name;
    }
}

}  // namespace
}  // namespace vertexcalc
