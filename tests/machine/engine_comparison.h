#pragma once
// Runs one PCode store on two machines, one with the fast engine and one
// with the reference engine, while a scripted "user" acts at chosen yields
// (stop, halt, a new update interval), and writes down everything a run
// can show: the end, fault, line and message, the cycle count, the state at
// every yield, pauses, drawing calls in order, labels, caption and the
// machine's stores. Equal records mean the engines cannot be told apart.
// Shared by the differential test and the differential fuzz target.
#include <cstdint>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "machine/headless_host.h"
#include "machine/recording_surface.h"
#include "machine/turtle_machine.h"

namespace velkor::test {

// What the user does, by yield number (counted from 1 in each run).
struct RunScript {
    Word updateInterval = 300000;
    std::int64_t cycleLimit = 20000;
    CanvasSize canvasSize = CanvasSize::Small;
    long long stopAtYield = 0;       // caption "RUN" at this yield (0: never)
    long long haltAtYield = 0;       // the halt request at this yield
    long long intervalAtYield = 0;   // updateInterval becomes newInterval
    Word newInterval = 1;
    bool shown = true;               // the host shows the run (yields at every line under update)
};

// The lines of a store as text, for failure messages.
inline std::string StoreText(const std::vector<std::vector<Word>>& lines) {
    std::ostringstream out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        out << i + 1 << ':';
        for (Word w : lines[i]) out << ' ' << w;
        out << '\n';
    }
    return out.str();
}

inline std::uint64_t HashWords(std::span<const Word> words) {
    std::uint64_t hash = 1469598103934665603ull;
    for (Word w : words) hash = (hash ^ static_cast<std::uint32_t>(w)) * 1099511628211ull;
    return hash;
}

// The evaluation stack up to its pointer and a digest of the other stores.
inline std::string StateText(const MachineState& s) {
    std::ostringstream out;
    out << "sp=" << s.stackPointer << " [";
    for (int i = 1; i <= s.stackPointer && i <= kStackTop; ++i) out << s.stack[static_cast<std::size_t>(i)] << ' ';
    out << "] slots=" << HashWords(s.stack) << " rp=" << s.returnPointer << " hp=" << s.heapPointer << " mp=" << s.methodPointer
        << " memory=" << HashWords(s.memory) << " display=" << HashWords(s.display)
        << " returns=" << HashWords(s.returnStack) << " heap=" << HashWords(s.heapStack)
        << " methods=" << HashWords(s.methodStack) << " pen=" << s.penDown << " update=" << s.update
        << " halt=" << s.haltRequest << " ring=" << s.ringIndex;
    std::uint64_t ring = 0;
    for (const PixelPoint& p : s.ring) ring = (ring * 31 + static_cast<std::uint64_t>(p.x)) * 31 + static_cast<std::uint64_t>(p.y);
    out << " points=" << ring;
    return out.str();
}

class EngineRig {
public:
    explicit EngineRig(EngineChoice engine) { machine_.SelectEngine(engine); }

    // Runs the store and returns the record of everything observable.
    std::string Run(const PCodeStore& store, const ProgramEntry& entry, const RunScript& script) {
        std::ostringstream record;
        surface_.Clear();
        machine_.settings().updateInterval = script.updateInterval;
        machine_.settings().canvasSize = script.canvasSize;
        machine_.SetCycleLimit(script.cycleLimit);
        host_.SetShowsRun(script.shown);
        long long yields = 0;
        host_.SetOnEvents([&] {
            ++yields;
            const MachineState& s = machine_.state();
            record << "yield " << yields << ": sp=" << s.stackPointer << " top=" << s.stack[static_cast<std::size_t>(s.stackPointer)]
                   << " rp=" << s.returnPointer << " hp=" << s.heapPointer << " labels " << host_.labels().x << ' '
                   << host_.labels().y << ' ' << host_.labels().direction << ' ' << host_.labels().colour << '\n';
            if (yields == script.stopAtYield) host_.SetRunCaption(kCaptionRun);
            if (yields == script.haltAtYield) machine_.RequestHalt();
            if (yields == script.intervalAtYield) machine_.settings().updateInterval = script.newInterval;
        });
        const std::size_t errorsBefore = host_.errors().size();
        const std::size_t messagesBefore = host_.messages().size();
        const RunResult result = machine_.RunPCode(store, entry, false);
        host_.SetOnEvents(nullptr);
        record << "end " << static_cast<int>(result.end) << " fault " << static_cast<int>(result.fault)
               << " line " << result.errorLine << " word " << result.errorWord << " message \"" << result.Message() << "\" cycles "
               << result.cycles << '\n';
        for (std::size_t i = errorsBefore; i < host_.errors().size(); ++i)
            record << "error " << host_.errors()[i].pcodeLine << ' ' << host_.errors()[i].word << ' '
                   << host_.errors()[i].message << '\n';
        for (std::size_t i = messagesBefore; i < host_.messages().size(); ++i)
            record << "message " << host_.messages()[i] << '\n';
        record << "pauses " << host_.pauseCount() << " last " << host_.lastPause() << " caption "
               << host_.RunCaption() << " labels " << host_.labels().x << ' ' << host_.labels().y << ' '
               << host_.labels().direction << ' ' << host_.labels().thickness << ' ' << host_.labels().colour
               << '\n';
        record << "state " << StateText(machine_.state()) << " random " << machine_.random().seed() << '\n';
        record << surface_.Text();
        if (host_.errors().size() > 1000 || host_.messages().size() > 1000) host_ = HeadlessRunHost{};
        return record.str();
    }

    TurtleMachine& machine() { return machine_; }

private:
    RecordingSurface surface_;
    HeadlessRunHost host_;
    TurtleMachine machine_{surface_, host_};
};

// Two rigs, one per engine; machines persist between runs like the
// application's one machine does.
struct EnginePair {
    EngineRig fast{EngineChoice::Decoded};
    EngineRig reference{EngineChoice::Reference};
};

}  // namespace velkor::test
