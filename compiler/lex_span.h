#pragma once
// Where a lexeme or a comment stands within one program row, for the
// editor's colours and marks. Columns count characters from 0; end is one
// past the last character.
#include <cstdint>

namespace velkor {

// The type of a span that covers (part of) a comment rather than a lexeme.
constexpr int kCommentSpanType = -1;

struct LexSpan {
    int first = 0;
    int end = 0;
    int type = 0;  // a LexType code, or kCommentSpanType
};

}  // namespace velkor
