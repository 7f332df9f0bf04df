// velkor-cli grade: a model solution and a class's submissions, graded in
// grading processes of their own; one row per submission in the table,
// CSV and JSON; diff images; exit statuses; limits that keep one
// submission from stopping the batch.
#include <QImage>

#include "cli_fixture.h"

namespace {

using namespace velkor_cli_test;

// A program drawing on a canvas of one unit per pixel.
std::string OnePixelCanvas(const std::string& body) {
    return "Program Model\n{\n  void main()\n  {\n    canvas(0, 0, 460, 460);\n" + body + "  }\n}\n";
}

// The model draws a red line of 100, turns, and draws 50 more; the diff-image test counts 151
// pixels of it once faded.
const std::string kModel = OnePixelCanvas("    colour(red);\n    forward(100);\n    right(90);\n    forward(50);\n");

struct Submission {
    std::string file;
    std::string bytes;  // not written when empty: a missing file
    std::string tableRow;
    std::string csvRow;
    std::string jsonRow;
};

// The batch graded with --max-cycles 5000, in the order given, and each
// row in the three formats (the table's columns as wide as this batch
// makes them).
const std::vector<Submission>& Batch() {
    static const std::vector<Submission> batch = {
        {"identical.tgj", kModel,
         "identical.tgj  same            -     18      0       0.0000   280    130    90     1      255       -",
         "identical.tgj,same,,18,0,0.0000,280,130,90,1,255,",
         R"x({"file":"identical.tgj","verdict":"same","line":null,"cycles":18,"pixels":0,"percent":0.0000,"message":null,"turtle":{"turtx":280,"turty":130,"turtd":90,"turtt":1,"turtc":255},"diff":null})x"},
        // One pixel past the end of the last line, the turtle back where
        // the model's ends.
        {"onepixel.tgj", OnePixelCanvas("    colour(red);\n    forward(100);\n    right(90);\n    forward(51);\n    back(1);\n"),
         "onepixel.tgj   differs         -     20      1       0.0005   280    130    90     1      255       1 pixel differs",
         "onepixel.tgj,differs,,20,1,0.0005,280,130,90,1,255,1 pixel differs",
         R"x({"file":"onepixel.tgj","verdict":"differs","line":null,"cycles":20,"pixels":1,"percent":0.0005,"message":"1 pixel differs","turtle":{"turtx":280,"turty":130,"turtd":90,"turtt":1,"turtc":255},"diff":null})x"},
        {"colour.tgj", OnePixelCanvas("    colour(blue);\n    forward(100);\n    right(90);\n    forward(50);\n"),
         "colour.tgj     differs         -     18      151     0.0714   280    130    90     1      16711680  151 pixels differ; turtc 16711680, model 255",
         R"x(colour.tgj,differs,,18,151,0.0714,280,130,90,1,16711680,"151 pixels differ; turtc 16711680, model 255")x",
         R"x({"file":"colour.tgj","verdict":"differs","line":null,"cycles":18,"pixels":151,"percent":0.0714,"message":"151 pixels differ; turtc 16711680, model 255","turtle":{"turtx":280,"turty":130,"turtd":90,"turtt":1,"turtc":16711680},"diff":null})x"},
        {"compile.tgj", OnePixelCanvas("    colour(red);\n    forward(100;\n"),
         "compile.tgj    compile-error   7     -       -       -        -      -      -      -      -         Error in parameters to command forward",
         "compile.tgj,compile-error,7,,,,,,,,,Error in parameters to command forward",
         R"x({"file":"compile.tgj","verdict":"compile-error","line":7,"cycles":null,"pixels":null,"percent":null,"message":"Error in parameters to command forward","turtle":null,"diff":null})x"},
        // The picture as far as the run got is still compared.
        {"runtime.tgj", OnePixelCanvas("    int zero = 0;\n    colour(red);\n    forward(100);\n    right(90 / zero);\n"),
         "runtime.tgj    run-time-error  9     18      50      0.0236   230    130    0      1      255       Division by zero",
         "runtime.tgj,run-time-error,9,18,50,0.0236,230,130,0,1,255,Division by zero",
         R"x({"file":"runtime.tgj","verdict":"run-time-error","line":9,"cycles":18,"pixels":50,"percent":0.0236,"message":"Division by zero","turtle":{"turtx":230,"turty":130,"turtd":0,"turtt":1,"turtc":255},"diff":null})x"},
        {"endless.tgj", OnePixelCanvas("    while (true)\n    {\n      forward(1);\n      right(1);\n    }\n"),
         "endless.tgj    cycle-limit     -     5000    830     0.3922   226    235    353    1      0         stopped after 5000 instructions (--max-cycles)",
         "endless.tgj,cycle-limit,,5000,830,0.3922,226,235,353,1,0,stopped after 5000 instructions (--max-cycles)",
         R"x({"file":"endless.tgj","verdict":"cycle-limit","line":null,"cycles":5000,"pixels":830,"percent":0.3922,"message":"stopped after 5000 instructions (--max-cycles)","turtle":{"turtx":226,"turty":235,"turtd":353,"turtt":1,"turtc":0},"diff":null})x"},
        {"binary.tgj", std::string("Program B\0{}", 12),
         R"x(binary.tgj     unreadable      -     -       -       -        -      -      -      -      -         "binary.tgj" is not a program file: it contains binary data)x",
         R"x(binary.tgj,unreadable,,,,,,,,,,"""binary.tgj"" is not a program file: it contains binary data")x",
         R"x({"file":"binary.tgj","verdict":"unreadable","line":null,"cycles":null,"pixels":null,"percent":null,"message":"\"binary.tgj\" is not a program file: it contains binary data","turtle":null,"diff":null})x"},
        {"missing.tgj", "",
         R"x(missing.tgj    unreadable      -     -       -       -        -      -      -      -      -         Cannot read "missing.tgj": No such file or directory)x",
         R"x(missing.tgj,unreadable,,,,,,,,,,"Cannot read ""missing.tgj"": No such file or directory")x",
         R"x({"file":"missing.tgj","verdict":"unreadable","line":null,"cycles":null,"pixels":null,"percent":null,"message":"Cannot read \"missing.tgj\": No such file or directory","turtle":null,"diff":null})x"},
        {"lines.tgj",
         OnePixelCanvas("    int i;\n    for (i = 0; i < 5000000; i++)\n    {\n      forward(300);\n      right(179);\n    }\n"),
         "lines.tgj      cycle-limit     -     5000    41501   19.6129  292    220    336    1      0         stopped after 5000 instructions (--max-cycles)",
         "lines.tgj,cycle-limit,,5000,41501,19.6129,292,220,336,1,0,stopped after 5000 instructions (--max-cycles)",
         R"x({"file":"lines.tgj","verdict":"cycle-limit","line":null,"cycles":5000,"pixels":41501,"percent":19.6129,"message":"stopped after 5000 instructions (--max-cycles)","turtle":{"turtx":292,"turty":220,"turtd":336,"turtt":1,"turtc":0},"diff":null})x"},
    };
    return batch;
}

class CliGradeTest : public CliTest {
protected:
    // Writes the model and the batch's files; the arguments that grade
    // them by the names given (the test's folder is the current one).
    std::vector<std::string> WriteBatch() {
        // The model's name is the first operand after grade; every submission name follows in
        // Batch order.
        Write("model.tgj", kModel);
        std::vector<std::string> args{"grade", "model.tgj"};
        for (const Submission& submission : Batch()) {
            // An empty entry is still passed by name without writing its file, which produces the
            // "Cannot read" row.
            if (!submission.bytes.empty()) Write(submission.file, submission.bytes);
            args.push_back(submission.file);
        }
        return args;
    }

    // Runs in the test's folder so that names appear in the output exactly as given, with no
    // temporary path in front.
    CliResult Grade(std::vector<std::string> args) { return RunExecutable(VELKOR_CLI_PATH, args, "", dir.string()); }
};

// Takes args by value, so the caller's vector is left unchanged and a new one comes back with more
// appended.
std::vector<std::string> With(std::vector<std::string> args, const std::vector<std::string>& more) {
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

TEST_F(CliGradeTest, EveryKindOfSubmissionHasItsRowInEachFormat) {
    // The 5000-cycle limit is what the endless and lines rows expect for their cycles and turtle
    // positions.
    const std::vector<std::string> args = With(WriteBatch(), {"--max-cycles", "5000"});
    std::string table = "file           verdict         line  cycles  pixels  percent  turtx  turty  turtd  turtt  "
                        "turtc     message\n";
    std::string csv = "file,verdict,line,cycles,pixels,percent,turtx,turty,turtd,turtt,turtc,message\r\n";
    // Any differing or failing submission makes the exit status 5; tolerance defaults to 0, and
    // canvasPixels is 460 × 460.
    std::string json = R"x({"model":"model.tgj","exitStatus":5,"error":null,"tolerance":0,"canvasPixels":211600,"submissions":[)x";
    for (const Submission& submission : Batch()) {
        table += submission.tableRow + "\n";
        csv += submission.csvRow + "\r\n";
        // Comparing addresses finds the first submission, which gets a bare newline before it
        // while later ones get a comma and newline.
        json.append(&submission == &Batch().front() ? "\n" : ",\n").append(submission.jsonRow);
    }
    json += "\n]}\n";
    const std::vector<std::pair<std::string, std::string>> formats = {{"", table}, {"--csv", csv}, {"--json", json}};
    for (const auto& [option, expected] : formats) {
        // The same arguments run three times; an empty option leaves the plain table.
        const CliResult result = Grade(option.empty() ? args : With(args, {option}));
        EXPECT_EQ(result.status, 5) << option << result.err;
        EXPECT_EQ(result.out, expected) << option;
        EXPECT_EQ(result.err, "") << option << ": no progress bar when standard error is not a terminal";
    }
}

TEST_F(CliGradeTest, AllTheSameIsExitStatus0AndTheToleranceCounts) {
    Write("model.tgj", kModel);
    Write("identical.tgj", kModel);
    // Entry [1] is the submission with one extra pixel.
    Write("onepixel.tgj", Batch()[1].bytes);
    EXPECT_EQ(Grade({"grade", "model.tgj", "identical.tgj"}).status, 0);
    // One differing submission is enough to turn the whole run's status from 0 to 5.
    EXPECT_EQ(Grade({"grade", "model.tgj", "identical.tgj", "onepixel.tgj"}).status, 5);
    // A tolerance of 1 counts the single extra pixel as the same; the pixels column still reports
    // 1.
    const CliResult tolerated = Grade({"grade", "model.tgj", "onepixel.tgj", "--tolerance", "1", "--csv"});
    EXPECT_EQ(tolerated.status, 0) << tolerated.err;
    // Row 0 is the CSV header; the trailing '\r' is left by Lines from the CSV's \r\n line
    // endings.
    EXPECT_EQ(Lines(tolerated.out).at(1), "onepixel.tgj,same,,20,1,0.0005,280,130,90,1,255,\r");
}

// The model faded, the differing pixels in red, named after the
// submission; a name met twice does not replace the first image.
TEST_F(CliGradeTest, DiffImagesShowTheModelFadedAndTheDifferenceInRed) {
    Write("model.tgj", kModel);
    Write("onepixel.tgj", Batch()[1].bytes);
    fs::create_directories(dir / "b");
    // Entry [2], the colour submission, sits in a subfolder under the same file name, so its diff
    // image has to take the name onepixel-2.png.
    Write("b/onepixel.tgj", Batch()[2].bytes);
    Write("same.tgj", kModel);
    // The diff folder is a nested path that does not exist yet, and the expected "diff" values
    // show the CLI creating it.
    const CliResult result = Grade({"grade", "model.tgj", "onepixel.tgj", "b/onepixel.tgj", "same.tgj", "--json",
                                    "--diff-dir", "diffs/here"});
    EXPECT_EQ(result.status, 5) << result.err;
    EXPECT_NE(result.out.find(R"x("diff":"diffs/here/onepixel.png")x"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find(R"x("diff":"diffs/here/onepixel-2.png")x"), std::string::npos) << result.out;
    // A submission graded the same as the model gets no diff image.
    EXPECT_FALSE(fs::exists(dir / "diffs/here/same.png"));

    // The image is the first onepixel.png; its single red pixel shows it belongs to the top-level
    // submission and was not overwritten by the colour one.
    const QImage image = QImage(QString::fromStdString((dir / "diffs/here/onepixel.png").string()));
    ASSERT_EQ(image.size(), QSize(460, 460));
    int red = 0, faded = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            // Exact colour matches: red marks a differing pixel and white is background, so every
            // other pixel must be the faded model colour.
            if (pixel == qRgb(255, 0, 0)) {
                ++red;
            } else if (pixel != qRgb(255, 255, 255)) {
                ++faded;
                EXPECT_EQ(pixel, qRgb(255, 192, 192)) << x << "," << y;
            }
        }
    // One red pixel is the extra pixel beyond the model's line; the faded count is the model's own
    // drawing.
    EXPECT_EQ(red, 1);
    EXPECT_EQ(faded, 151) << "the model's 151 red pixels, faded";
}

// Endless runs in the same batch as good ones: the wall-time limit ends
// them while the others are graded, with no cycle limit to help.
TEST_F(CliGradeTest, TheWallTimeLimitEndsEndlessRunsAndTheBatchFinishes) {
    Write("model.tgj", kModel);
    Write("endless.tgj", Batch()[5].bytes);
    Write("lines.tgj", Batch()[8].bytes);
    Write("identical.tgj", kModel);
    const CliResult result = Grade({"grade", "model.tgj", "endless.tgj", "identical.tgj", "lines.tgj", "identical.tgj",
                                    "--max-cycles", "1000000000000", "--time-limit", "1", "--jobs", "2", "--csv"});
    EXPECT_EQ(result.status, 5) << result.err;
    const std::vector<std::string> rows = Lines(result.out);
    // The header plus one row per submission, in argument order even though two run at once.
    ASSERT_EQ(rows.size(), 5u) << result.out;
    EXPECT_TRUE(rows[1].starts_with("endless.tgj,cycle-limit,")) << rows[1];
    EXPECT_TRUE(rows[3].starts_with("lines.tgj,cycle-limit,")) << rows[3];
    for (const std::string& row : {rows[1], rows[3]})
        EXPECT_NE(row.find("(--time-limit)"), std::string::npos) << row;
    EXPECT_TRUE(rows[2].starts_with("identical.tgj,same,")) << rows[2];
    EXPECT_TRUE(rows[4].starts_with("identical.tgj,same,")) << rows[4];
}

TEST_F(CliGradeTest, UsageErrorsAndAnUnusableModel) {
    Write("model.tgj", kModel);
    Write("broken.tgj", Batch()[3].bytes);
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string errHas;
    };
    // The first operand is the model: an unreadable or non-compiling model is status 66, usage
    // mistakes are 64, and a diff folder that cannot be created because model.tgj is a file is 73.
    const std::vector<Case> cases = {
        {{"model.tgj"}, 64, "no submission given"},
        {{}, 64, "no model solution given"},
        {{"model.tgj", "model.tgj", "--csv", "--json"}, 64, "--csv and --json cannot be given together"},
        {{"model.tgj", "model.tgj", "--jobs", "0"}, 64, "--jobs needs a positive number"},
        {{"model.tgj", "model.tgj", "--tolerance", "-1"}, 64, "--tolerance needs a number of 0 or more"},
        {{"model.tgj", "model.tgj", "--jobs", "2", "--jobs", "3"}, 64, "option --jobs given more than once"},
        {{"model.tgj", "model.tgj", "--listing"}, 64, "unknown option \"--listing\""},
        {{"missing.tgj", "model.tgj"}, 66, "Cannot read \"missing.tgj\""},
        {{"broken.tgj", "model.tgj"}, 66, "the model solution broken.tgj does not compile: line 7: Error in parameters"},
        {{"model.tgj", "model.tgj", "--diff-dir", "model.tgj/x"}, 73, "Cannot create folder \"model.tgj/x\""},
    };
    for (const Case& c : cases) {
        for (const bool json : {false, true}) {
            std::vector<std::string> args = With({"grade"}, c.args);
            // Each case runs twice, once in plain form and once with --json appended.
            if (json) args.push_back("--json");
            const CliResult result = Grade(args);
            EXPECT_EQ(result.status, c.status) << c.errHas;
            EXPECT_NE(result.err.find(c.errHas), std::string::npos) << result.err;
            // The case whose message starts with --csv is skipped for the JSON checks, since there
            // the formats themselves conflict.
            if (!json || c.errHas.starts_with("--csv")) continue;
            // With --json every outcome is one document saying why.
            EXPECT_NE(result.out.find(std::string("\"exitStatus\":").append(std::to_string(c.status))), std::string::npos)
                << result.out;
            // Nothing was graded, so the document's submission list is empty and its error object
            // carries the message.
            EXPECT_NE(result.out.find("\"submissions\":[]"), std::string::npos) << result.out;
            EXPECT_NE(result.out.find(R"x("error":{"message":")x"), std::string::npos) << result.out;
        }
    }
}

}  // namespace
