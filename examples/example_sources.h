#pragma once
// The raw texts of the built-in programs, as written: a title and a text
// whose lines each end in "\n". example_table.h turns them into the
// numbered lines the menu commands use.

namespace velkor {

struct ExampleSource {
    const char* title;
    const char* text;
};

// Entry 0 is the skeleton program, entries 1 to 15 the illustrative programs.
inline constexpr int kExampleEntries = 16;
extern const ExampleSource kExampleSources[kExampleEntries];

}  // namespace velkor
