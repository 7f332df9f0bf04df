#pragma once
// The raw text of the Recursion Factory program; its lines each end in "\n".

namespace velkor {

extern const char* const kFactorySource;

}  // namespace velkor
