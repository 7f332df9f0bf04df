/*
 * Counts the pixels that differ between two canvases, turns that count and the two turtle states
 * into the report's message, and builds a diff picture from the model's pixels.
 */
#include "cli/grade/pixel_diff.h"

#include <algorithm>

namespace velkor {
namespace {

// A channel a quarter of the way from white to its value.
Rgb Faded(Rgb colour) {
    // Each of the three 8-bit channels keeps a quarter of its distance from white: a channel of 0
    // becomes 192, and 255 stays 255.
    Rgb faded = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const Rgb channel = (colour >> shift) & 0xFF;
        faded |= (255 - (255 - channel) / 4) << shift;
    }
    return faded;
}

}  // namespace

std::int64_t DifferingPixels(const std::vector<Rgb>& model, const std::vector<Rgb>& submission) {
    std::int64_t count = 0;
    const std::size_t size = std::min(model.size(), submission.size());
    for (std::size_t i = 0; i < size; ++i) count += model[i] != submission[i] ? 1 : 0;
    // Pixels present in only one picture count as differing. For example, pictures of sizes 10 and
    // 12 whose shared pixels all match give 2.
    return count + static_cast<std::int64_t>(std::max(model.size(), submission.size()) - size);
}

std::string Differences(std::int64_t differingPixels, std::int64_t tolerance, const TurtleState& model,
                        const TurtleState& submission) {
    std::string text;
    // A pixel count at or below the tolerance adds no text. Turtle variables, by contrast, are
    // compared with no tolerance.
    if (differingPixels > tolerance)
        text = std::to_string(differingPixels) + (differingPixels == 1 ? " pixel differs" : " pixels differ");
    for (std::size_t i = 0; i < model.size(); ++i) {
        if (model[i] == submission[i]) continue;
        text.append(text.empty() ? "" : "; ").append(kTurtleStateNames[i]).append(" ");
        text.append(std::to_string(submission[i])).append(", model ").append(std::to_string(model[i]));
    }
    return text;
}

std::vector<Rgb> DiffPicture(const std::vector<Rgb>& model, const std::vector<Rgb>& submission) {
    std::vector<Rgb> picture(model.size());
    for (std::size_t i = 0; i < model.size(); ++i)
        picture[i] = i < submission.size() && submission[i] == model[i] ? Faded(model[i]) : kDiffColour;
    return picture;
}

}  // namespace velkor
