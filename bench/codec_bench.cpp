// Codecs and deep copy on a record of about 1 MB, the size of a large account file.
#include <benchmark/benchmark.h>

#include "base/lib/string.h"
#include "core/codec.h"
#include "core/json.h"

namespace {

gq::Value big_record() {
  gq::Value root = gq::Value::table();
  for (int t = 1; t <= 200; ++t) {
    gq::Value topic =
        gq::Value::record({{"name", "Topic name " + std::to_string(t)}, {"weight", t * 0.5}});
    gq::Value rows = gq::Value::table();
    for (int r = 1; r <= 110; ++r)
      rows.push(gq::Value::record(
          {{"r", "Miasto Łódź " + std::to_string(r)}, {"a", r * 1000.25}, {"e", r}}));
    topic.set("rows", rows);
    root.set("t" + std::to_string(t), topic);
  }
  return root;
}

const gq::Value& record() {
  static const gq::Value r = big_record();
  return r;
}

void BM_JsonEncodeSave(benchmark::State& s) {
  size_t bytes = 0;
  for (auto _ : s) bytes = gq::json::encode_save(record()).size();
  s.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_JsonEncodeSave);

void BM_JsonDecodeSave(benchmark::State& s) {
  std::string text = gq::json::encode_save(record());
  for (auto _ : s) benchmark::DoNotOptimize(gq::json::decode_save(text));
}
BENCHMARK(BM_JsonDecodeSave);

void BM_Base64RoundTrip(benchmark::State& s) {
  std::string text = gq::json::encode_save(record());
  for (auto _ : s)
    benchmark::DoNotOptimize(gq::codec::base64_decode(gq::codec::base64_encode(text)));
}
BENCHMARK(BM_Base64RoundTrip);

void BM_CopyTab(benchmark::State& s) {
  for (auto _ : s) benchmark::DoNotOptimize(gq::_copy_tab(record()));
}
BENCHMARK(BM_CopyTab);

}  // namespace
