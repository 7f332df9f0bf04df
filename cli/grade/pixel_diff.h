#pragma once
// Comparing a submission's picture and final turtle state with the
// model's, and the picture that shows where they differ.
#include <cstdint>
#include <string>
#include <vector>

#include "cli/grade/grade_row.h"
#include "machine/colours.h"

namespace velkor {

// The colour the diff picture marks a differing pixel in.
inline constexpr Rgb kDiffColour = 0x0000FF;  // pure red

std::int64_t DifferingPixels(const std::vector<Rgb>& model, const std::vector<Rgb>& submission);

// What differs, for the report: more pixels than the tolerance, and every
// turtle variable that ends elsewhere ("turtx 490, model 500"); empty when
// the submission counts as the same.
std::string Differences(std::int64_t differingPixels, std::int64_t tolerance, const TurtleState& model,
                        const TurtleState& submission);

// The model faded to a quarter of its strength, with every pixel where the
// submission differs in kDiffColour.
std::vector<Rgb> DiffPicture(const std::vector<Rgb>& model, const std::vector<Rgb>& submission);

}  // namespace velkor
