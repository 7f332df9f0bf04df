#pragma once
// The program the stepping tests watch: its stops are lines 5, 7, 9 and 10,
// and each pass of the loop draws a line twice as long as the one before.
#include <string_view>

namespace velkor::ui::test {

inline constexpr std::string_view kLoopProgram =
    "Program Loop\n"          // 1
    "{\n"                     // 2
    "  void main()\n"         // 3
    "  {\n"                   // 4
    "    int size = 10;\n"    // 5
    "    int i;\n"            // 6
    "    for (i = 1; i <= 3; i++)\n"
    "    {\n"                 // 8
    "      forward(size);\n"  // 9
    "      size = size * 2;\n"
    "    }\n"                 // 11
    "  }\n"
    "}\n";

}  // namespace velkor::ui::test
