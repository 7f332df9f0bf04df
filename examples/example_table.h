#pragma once
// The built-in programs as numbered lines: `exampleTable` with the skeleton
// program (entry 0) and the fifteen illustrative programs (entries 1..15),
// and `factoryLines`, the Recursion Factory program.
#include <array>
#include <string>
#include <vector>

namespace velkor {

inline constexpr int kSkeletonEntry = 0;
inline constexpr int kLastExample = 15;      // illustrative programs 1..15
inline constexpr int kExampleLines = 45;     // lines 1..45 of each entry
inline constexpr int kExampleLineWidth = 56; // no program line is longer
inline constexpr int kFactoryLineCount = 91; // the factory's last line is empty

// String 0 is the title, strings 1..45 the program's lines (the unused ones
// at the end empty).
using ExampleEntry = std::array<std::string, kExampleLines + 1>;
using ExampleTable = std::array<ExampleEntry, kLastExample + 1>;
const ExampleTable& exampleTable();

// Lines 1..91 of the Recursion Factory; index 0 is unused and empty.
using FactoryLines = std::array<std::string, kFactoryLineCount + 1>;
const FactoryLines& factoryLines();

// The title the Recursion Factory is opened under.
inline constexpr const char* kFactoryTitle = "Recursion Factory";

// A program's lines as the editor holds them once opened: lines from 1 up
// to the last non-empty one (at least one line).
std::vector<std::string> ExampleProgramLines(int entry);
std::vector<std::string> FactoryProgramLines();

}  // namespace velkor
