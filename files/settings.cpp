/*
 * Maps the update radio item to a cycle count and applies the menu rules that keep dependent check
 * marks consistent: trace needs analysis, and auto-run and auto-format need auto-compile. Each
 * setter changes the other flag only in the direction its rule demands.
 */
#include "files/settings.h"

namespace velkor {

int UpdateIntervalFor(UpdateItem item) {
    switch (item) {
        case UpdateItem::kEvery100000: return 100000;
        case UpdateItem::kEveryMillion: return 1000000;
        case UpdateItem::kNever: return kNeverUpdateInterval;
        // Both fall through to the 300000 returned after the switch.
        case UpdateItem::kEvery300000:
        case UpdateItem::kNone: break;
    }
    return 300000;
}

void SetAnalysisTables(Settings& settings, bool on) {
    settings.showAnalysis = on;
    if (!on) settings.traceOnRun = false;
}

void SetTraceOnRun(Settings& settings, bool on) {
    settings.traceOnRun = on;
    if (on) settings.showAnalysis = true;
}

void SetAutoCompile(Settings& settings, bool on) {
    settings.autoCompile = on;
    if (!on) settings.autoRun = settings.autoFormat = false;
}

void SetAutoRun(Settings& settings, bool on) {
    settings.autoRun = on;
    if (on) settings.autoCompile = true;
}

void SetAutoFormat(Settings& settings, bool on) {
    settings.autoFormat = on;
    if (on) settings.autoCompile = true;
}

int Settings::UpdateInterval() const { return UpdateIntervalFor(updateItem); }

void ChooseUpdateItem(Settings& settings, UpdateItem item) { settings.updateItem = item; }

void ChooseDirectoryPolicy(Settings& settings, DirectoryPolicy policy) {
    settings.directoryPolicy = policy;
    // Choosing Flexible resets coupling, so all three dialogs follow the load directory again.
    if (policy == DirectoryPolicy::kFlexible) settings.coupling = DirectoryCoupling{};
}

bool DirectoriesCoupled(DirectoryPolicy policy, bool coupled) {
    return policy == DirectoryPolicy::kLinked || (policy == DirectoryPolicy::kFlexible && coupled);
}

}  // namespace velkor
