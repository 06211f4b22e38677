#include "base/lib/number.h"

#include <gtest/gtest.h>
#include <cmath>

namespace gq {
namespace {

const NumberFormat kEnglish{"english", "km"};
const NumberFormat kPolish{"polish", "km"};
const NumberFormat kMiles{"english", "mile"};

TEST(FormatNumber, GroupsDigitsByLanguage) {
  const std::tuple<Value, NumberFormat, const char*> cases[] = {
      {1234567, kEnglish, "1,234,567"}, {1234.5, kEnglish, "1,234.5"},
      {999, kEnglish, "999"},           {-1234, kEnglish, "-1,234"},
      {2.5, kEnglish, "2.5"},           {1234567.5, kPolish, "1 234 567,5"},
      {"2.50", kEnglish, "2.50"},       {"12345", kPolish, "12 345"},
      {0.1 + 0.2, kEnglish, "0.3"},
  };
  for (const auto& [value, fmt, want] : cases)
    EXPECT_EQ(_format_number(value, fmt), Value(want)) << want;
  EXPECT_EQ(_format_number(Value("1,234"), kEnglish), Value("1,234")) << "already formatted";
  EXPECT_EQ(_format_number(Value(true), kEnglish), Value(true));
  EXPECT_EQ(_format_number(2.345, kEnglish, 2), Value("2.35"));
  EXPECT_EQ(_format_number(1234.5, kEnglish, 0), Value("1,235"));
}

TEST(FormatNumber, RoundsBySize) {
  const std::pair<double, double> cases[] = {{150.4, 150},     {100, 100},      {12.345, 12.3},
                                             {10, 10},         {3.14159, 3.14}, {100.5, 101},
                                             {-3.14159, -3.14}};
  for (auto [in, want] : cases) EXPECT_DOUBLE_EQ(_format_number_round(in), want) << in;
}

TEST(FormatNumber, UnitsInBothDistanceSettings) {
  EXPECT_EQ(_format_number_mile(1047, kMiles), "651 mi");
  EXPECT_EQ(_format_number_mile(1047, kEnglish), "1,047 km");
  EXPECT_EQ(_format_number_squareMile(194424, kMiles), "75,067 sq mi");
  EXPECT_EQ(_format_number_squareMile(113.4, kEnglish), "113.4 km²");
  EXPECT_EQ(_format_number_squareMile(113.4, kMiles), "43.8 sq mi");
  EXPECT_EQ(_format_number_squareMile(1594.5, kEnglish), "1,594.5 km²");
  EXPECT_EQ(_format_number_feet(2499, kMiles), "8,199 ft");
  EXPECT_EQ(_format_number_feet(2499, kEnglish), "2,499 m");
  EXPECT_EQ(_format_number_perMile(123.4, kEnglish), "123/km²");
  EXPECT_EQ(_format_number_perMile(100, kMiles), "259/sq mi");
  EXPECT_EQ(_format_number_cubicFeet(12.5, kEnglish), "12.5 m³");
  EXPECT_EQ(_format_number_cubicFeet(10, kMiles), "353 cu ft");
  EXPECT_EQ(_format_number_cubicPerFeet(2, kMiles), "70.6 cu ft/s");
  EXPECT_EQ(_format_number_cubicPerFeet(1234.56, NumberFormat{"polish", "km"}), "1 235 m³/s");
  EXPECT_EQ(_format_number_mileCubic(10, kMiles), "2.4 cu mi");
  EXPECT_EQ(_format_number_mileCubic(3.3333, kEnglish), "3.33 km³");
}

TEST(Ordinal, MarksByLanguageAndNumber) {
  const std::tuple<const char*, const char*, const char*> cases[] = {
      {"english", "1", "english1"},   {"english", "2", "english2"},
      {"english", "3", "english3"},   {"english", "4", "english4"},
      {"english", "10", "english4"},  {"english", "11", "english4"},
      {"english", "12", "english4"},  {"english", "13", "english4"},
      {"english", "21", "english1"},  {"english", "111", "english4"},
      {"english", "112", "english4"}, {"english", "113", "english4"},
      {"english", "122", "english2"}, {"french", "1", "french1"},
      {"french", "21", "french2"},    {"spanish", "5", "spanish"},
      {"italian", "5", "spanish"},    {"russian", "5", "russian"},
      {"dutch", "5", "dutch"},        {"polish", "5", ""},
  };
  for (const auto& [language, number, want] : cases)
    EXPECT_EQ(ordinal_mark_key(language, number), want) << language << " " << number;
}

TEST(Tolerance, DeviationOfAGuess) {
  EXPECT_DOUBLE_EQ(_get_tolerance(200, 190), 5);
  EXPECT_DOUBLE_EQ(_get_tolerance(200, 210), 5);
  EXPECT_DOUBLE_EQ(_get_tolerance(200, 210, true), 10);
  EXPECT_DOUBLE_EQ(_get_tolerance(200, Value()), 50);
  EXPECT_DOUBLE_EQ(_get_tolerance(200, "abc"), 50);
  EXPECT_DOUBLE_EQ(_get_tolerance(7, 7), 0);
  EXPECT_DOUBLE_EQ(_get_tolerance("200", 200), 0);
  EXPECT_DOUBLE_EQ(_get_tolerance(Value(), 42), 0) << "a missing right value takes the guess";
  EXPECT_TRUE(std::isinf(_get_tolerance(0, 5)));
  EXPECT_DOUBLE_EQ(_get_tolerance(0, 5, true), 5);
}

TEST(Conversions, PlainFactorsAndDecimals) {
  EXPECT_DOUBLE_EQ(_meter_to_feet(100), 328.084);
  EXPECT_DOUBLE_EQ(_sqKm_to_sqMile(100), 38.610216);
  EXPECT_DOUBLE_EQ(_sqKm_to_sqMile_population(1), 2.58998811034);
  EXPECT_EQ(_rounding_count(2.25), 2);
  EXPECT_EQ(_rounding_count(12), 0);
}

}  // namespace
}  // namespace gq
