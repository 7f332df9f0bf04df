#pragma once
// The two autoformat settings, chosen in the "Autoformat Options" dialog,
// kept while the application runs and stored in the options file.

namespace velkor {

enum class CommentMode : int {
    kOriginalLayout = 0,   // "Retain comments with original layout"
    kAutomaticLayout = 1,  // "Retain comments with automatic layout"
    kStripAndFormat = 2,   // "Strip comments when autoformatting"
    kStripOnly = 3,        // "Strip comments ONLY - no autoformat"
};

enum class SpacingMode : int {
    kOriginal = 0,  // "Retain original spacing between lexemes"
    kStandard = 1,  // "Impose standard lexical spacing"
};

// The captions the options are chosen by, indexed by the modes' values.
inline constexpr const char* kCommentModeCaptions[] = {
    "Retain comments with original layout",
    "Retain comments with automatic layout",
    "Strip comments when autoformatting",
    "Strip comments ONLY - no autoformat",
};
inline constexpr const char* kSpacingModeCaptions[] = {
    "Retain original spacing between lexemes",
    "Impose standard lexical spacing",
};

struct AutoFormatOptions {
    CommentMode commentMode = CommentMode::kOriginalLayout;
    SpacingMode spacingMode = SpacingMode::kStandard;
};

}  // namespace velkor
