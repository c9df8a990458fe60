// Runs a libFuzzer target without libFuzzer, so that every build has a short, repeatable fuzz test: it feeds the
// target the files of a corpus folder and seeded mutations of them.
//
// usage: TARGET CORPUS_FOLDER [RUNS]
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <set>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

constexpr int kDefaultRuns = 2000;

std::vector<std::string> ReadCorpus(const std::filesystem::path& folder) {
    std::error_code noCorpus;
    const std::set<std::filesystem::path> paths(std::filesystem::directory_iterator(folder, noCorpus), {});
    std::vector<std::string> corpus{""};
    for (const auto& path : paths) {
        std::ifstream file(path, std::ios::binary);
        corpus.emplace_back(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    return corpus;
}

void Mutate(std::string& input, std::mt19937& random) {
    const size_t at = random() % (input.size() + 1);
    const size_t length = 1 + random() % 16;
    const auto byte = static_cast<char>(random());
    switch (random() % 5) {
        case 0: input.resize(at); break;
        case 1: input.erase(at, length); break;
        case 2: input.insert(at, length, byte); break;
        case 3: input.insert(at, input.substr(at / 2, length)); break;
        default: input.replace(at, 1, 1, byte); break;
    }
}

void Feed(const std::string& input) {
    // A buffer of the exact size lets the sanitizers see a read past its end.
    const std::vector<uint8_t> bytes(input.begin(), input.end());
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> corpus = ReadCorpus(argc > 1 ? argv[1] : "");
    for (const std::string& input : corpus) Feed(input);

    std::mt19937 random(1);
    for (int run = argc > 2 ? std::stoi(argv[2]) : kDefaultRuns; run > 0; --run) {
        std::string input = corpus[random() % corpus.size()];
        for (size_t edits = 1 + random() % 6; edits > 0; --edits) Mutate(input, random);
        Feed(input);
    }
}
