#pragma once
// The grading report in its three forms: an aligned table (the default),
// CSV (RFC 4180, a header row) and one JSON document (docs/json.md). The
// columns are one list, so the three cannot drift apart.
#include <optional>
#include <string>
#include <vector>

#include "cli/grade/grade_row.h"

namespace velkor {

enum class ReportFormat { Table, Csv, Json };

struct GradeReport {
    std::optional<std::string> model;  // none for a usage error
    int exitStatus = 0;
    std::string error;  // why nothing was graded; empty when graded
    std::int64_t tolerance = 0;
    std::vector<GradeRow> rows;
};

std::string GradeReportText(const GradeReport& report, ReportFormat format);

}  // namespace velkor
