// SPDX-License-Identifier: MIT
// Reading a FHIR document of the largest size taken, in shapes that would
// show a cost above linear: one object of many keys, nesting to the limit,
// long lists and long texts. The aim: each under 0.5 s.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "calc/requests/vision_prescription.h"

namespace {

using namespace vertexcalc;

constexpr std::string_view kLens =
    R"("lensSpecification":[{"product":{"coding":[{"code":"lens"}]},"eye":"right","sphere":-1}]})";

// A document that ends with kLens, `prefix` and then copies of `item`
// separated by `separator` filling it to nearly kMaxFhirBytes, closed by `suffix`.
std::string Largest(std::string_view prefix, std::string_view item, std::string_view separator,
                    std::string_view suffix) {
    std::string document = R"({"resourceType":"VisionPrescription",)" + std::string(prefix);
    const std::size_t room = kMaxFhirBytes - suffix.size() - kLens.size() - item.size() - separator.size();
    for (bool first = true; document.size() < room; first = false) {
        document.append(first ? "" : separator).append(item);
    }
    return document.append(suffix).append(kLens);
}

// Keys "0", "1", ... as an object's members, each `value`.
std::string ManyKeys(std::string_view prefix, std::string_view value, std::string_view suffix) {
    std::string document = R"({"resourceType":"VisionPrescription",)" + std::string(prefix);
    const std::size_t room = kMaxFhirBytes - suffix.size() - kLens.size() - 32;
    for (std::size_t key = 0; document.size() < room; ++key) {
        document.append(key == 0 ? "\"" : ",\"").append(std::to_string(key)).append("\":").append(value);
    }
    return document.append(suffix).append(kLens);
}

// Lists nested as deep as the limit allows, one after another: the document
// and "extension" are two levels.
std::string Nested() {
    const int depth = kMaxFhirDepth - 2;
    const std::string item = std::string(static_cast<std::size_t>(depth), '[') + "1" +
                             std::string(static_cast<std::size_t>(depth), ']');
    return Largest(R"("extension":[)", item, ",", "],");
}

// Reads `document`, which is taken or refused as `taken` says.
void Read(benchmark::State& state, const std::string& document, bool taken) {
    for (auto _ : state) {
        try {
            benchmark::DoNotOptimize(ReadVisionPrescription(document, "bench.json"));
            if (!taken) {
                state.SkipWithError("the document was taken");
                break;
            }
        } catch (const EFhirError& error) {
            if (taken) {
                state.SkipWithError(error.Message().c_str());
                break;
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(document.size()));
}

// The keys are read and checked for repeats, and "meta" is then left alone.
void BM_FhirRead_ManyKeysInOneObject(benchmark::State& state) {
    Read(state, ManyKeys(R"("meta":{)", "0", "},"), true);
}
// The patient Reference refuses its first unknown key, after the reading.
void BM_FhirRead_ManyKeysInTheReference(benchmark::State& state) {
    Read(state, ManyKeys(R"("patient":{"reference":"Patient/1",)", "0", "},"), false);
}
void BM_FhirRead_NestedToTheLimit(benchmark::State& state) {
    Read(state, Nested(), true);
}
void BM_FhirRead_LongListOfNumbers(benchmark::State& state) {
    Read(state, Largest(R"("extension":[)", "-4.75", ",", "],"), true);
}
void BM_FhirRead_LongListOfObjects(benchmark::State& state) {
    Read(state, Largest(R"("extension":[)", R"({"a":1})", ",", "],"), true);
}
void BM_FhirRead_LongText(benchmark::State& state) {
    Read(state, Largest(R"("text":{"div":")", "x", "", R"("},)"), true);
}
// A long display is checked and carried whole.
void BM_FhirRead_LongTextInTheReference(benchmark::State& state) {
    Read(state, Largest(R"("patient":{"reference":"Patient/1","display":")", "\u00e9", "", R"("},)"), true);
}

void Document(benchmark::internal::Benchmark* benchmark) {
    benchmark->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_FhirRead_ManyKeysInOneObject)->Apply(Document);
BENCHMARK(BM_FhirRead_ManyKeysInTheReference)->Apply(Document);
BENCHMARK(BM_FhirRead_NestedToTheLimit)->Apply(Document);
BENCHMARK(BM_FhirRead_LongListOfNumbers)->Apply(Document);
BENCHMARK(BM_FhirRead_LongListOfObjects)->Apply(Document);
BENCHMARK(BM_FhirRead_LongText)->Apply(Document);
BENCHMARK(BM_FhirRead_LongTextInTheReference)->Apply(Document);

}  // namespace
