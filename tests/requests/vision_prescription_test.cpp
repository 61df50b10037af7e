// SPDX-License-Identifier: MIT
#include "calc/requests/vision_prescription.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "calc/optics/builtin_schedules.h"
#include "tests/requests/contact_fit_examples.h"
#include "tests/support/expect_calc_error.h"

namespace vertexcalc {
namespace {

// A spectacle prescription for both eyes, the left one first, with an add
// and a prism for the left eye.
constexpr std::string_view kBothEyes = R"({
  "resourceType": "VisionPrescription",
  "id": "rx-both",
  "text": {"status": "generated", "div": "<div xmlns=\"http://www.w3.org/1999/xhtml\">both eyes</div>"},
  "identifier": [{"system": "http://clinic.example.org/rx", "value": "4471"}],
  "status": "active",
  "created": "2026-11-30",
  "patient": {"reference": "Patient/p-88", "display": "Jo Park"},
  "encounter": {"reference": "Encounter/e-5"},
  "dateWritten": "2026-11-30",
  "prescriber": {"reference": "Practitioner/dr-7"},
  "lensSpecification": [
    {
      "product": {"coding": [{"system": "http://terminology.hl7.org/CodeSystem/ex-visionprescriptionproduct",
                              "code": "lens"}]},
      "eye": "left",
      "sphere": -4.75,
      "cylinder": -1.75,
      "axis": 0,
      "prism": [{"amount": 0.5, "base": "in"}],
      "add": 2.25
    },
    {
      "product": {"coding": [{"system": "http://terminology.hl7.org/CodeSystem/ex-visionprescriptionproduct",
                              "code": "lens"}]},
      "eye": "right",
      "sphere": 1,
      "cylinder": -0.5,
      "axis": 95,
      "note": [{"text": "distance and near"}]
    }
  ]
})";

// One eye, a sphere: the least a document gives.
constexpr std::string_view kOneEye = R"({"resourceType": "VisionPrescription",
  "lensSpecification": [{"product": {"coding": [{"code": "lens"}]}, "eye": "right", "sphere": -2.50}]})";

// kOneEye with `members` after the product of its lensSpecification entry.
std::string OneEyeWith(std::string_view members) {
    return std::string(R"({"resourceType": "VisionPrescription", "lensSpecification": [{"product": )"
                       R"({"coding": [{"code": "lens"}]}, )") +
           std::string(members) + "}]}";
}

Decimal D(std::int64_t millionths) {
    return {millionths};
}

TEST(VisionPrescriptionTest, ReadsBothEyesRightFirstWithAddPrismAndReferences) {
    const VisionDocument document = ReadVisionPrescription(kBothEyes, "rx.json");
    ASSERT_EQ(document.eyes.size(), 2U);
    EXPECT_EQ(document.eyes[0].eye, Eye::Right);
    EXPECT_EQ(document.eyes[0].lens, (Lens{D(1'000'000), D(-500'000), 95}));
    EXPECT_FALSE(document.eyes[0].add);
    EXPECT_FALSE(document.eyes[0].prism);
    EXPECT_EQ(document.eyes[1].eye, Eye::Left);
    // An axis of 0 is the horizontal meridian, written 180.
    EXPECT_EQ(document.eyes[1].lens, (Lens{D(-4'750'000), D(-1'750'000), 180}));
    EXPECT_EQ(document.eyes[1].add, D(2'250'000));
    EXPECT_TRUE(document.eyes[1].prism);
    EXPECT_EQ(document.patient, R"({"reference":"Patient/p-88","display":"Jo Park"})");
    EXPECT_EQ(document.prescriber, R"({"reference":"Practitioner/dr-7"})");
}

TEST(VisionPrescriptionTest, ReadsOneEyeWithoutReferences) {
    const VisionDocument document = ReadVisionPrescription(kOneEye, "rx.json");
    ASSERT_EQ(document.eyes.size(), 1U);
    EXPECT_EQ(document.eyes[0].eye, Eye::Right);
    EXPECT_EQ(document.eyes[0].lens, (Lens{D(-2'500'000), D(0), 0}));
    EXPECT_FALSE(document.patient);
    EXPECT_FALSE(document.prescriber);
}

TEST(VisionPrescriptionTest, ReadsNumbersAsTheirDecimalText) {
    const struct {
        std::string_view sphere;
        std::int64_t millionths;
    } cases[] = {
        {"-4.75", -4'750'000},
        {"0.1", 100'000},
        {"-6", -6'000'000},
        {"-0.125", -125'000},
        {"25e-2", 250'000},
        // A double nearest to 2.675 lies below it; the text is what counts.
        {"2.675", 2'675'000},
    };
    for (const auto& c : cases) {
        const VisionDocument document = ReadVisionPrescription(
            OneEyeWith(R"("eye": "left", "sphere": )" + std::string(c.sphere)), "rx.json");
        EXPECT_EQ(document.eyes[0].lens.sphere, D(c.millionths)) << c.sphere;
    }
}

// 32 objects and lists nested inside each other at most: the document and
// its "extension" list are two of them.
std::string NestedExtension(int lists) {
    return R"({"resourceType": "VisionPrescription", "extension": )" + std::string(lists, '[') +
           std::string(lists, ']') +
           R"(, "lensSpecification": [{"product": {"coding": [{"code": "lens"}]}, "eye": "right", "sphere": 1}]})";
}

TEST(VisionPrescriptionTest, TakesNestingUpToTheLimitAndATextUpToItsSize) {
    EXPECT_NO_THROW(ReadVisionPrescription(NestedExtension(kMaxFhirDepth - 1), "rx.json"));
    std::string largest(kOneEye);
    largest.resize(kMaxFhirBytes, ' ');
    EXPECT_NO_THROW(ReadVisionPrescription(largest, "rx.json"));
}

TEST(VisionPrescriptionTest, RefusesWhatIsNotASpectaclePrescriptionWithThePathOfTheFault) {
    std::string tooLarge(kOneEye);
    tooLarge.resize(kMaxFhirBytes + 1, ' ');
    // The list that would be 33 deep: "extension" is 2 deep, each "/0" one more.
    std::string deepest = "/extension";
    for (int depth = 3; depth <= kMaxFhirDepth + 1; ++depth) {
        deepest += "/0";
    }
    const std::string contact = "http://terminology.hl7.org/CodeSystem/ex-visionprescriptionproduct";
    const struct {
        std::string json;
        std::string message;
    } cases[] = {
        {R"({"resourceType": )",
         "rx.json: /resourceType: not valid JSON at line 1, column 18: syntax error while parsing value - "
         "unexpected end of input; expected '[', '{', or a literal"},
        {OneEyeWith(R"("eye": "right", "sphere": -2.5x)"),
         // The number -2.5 is read; the fault is in the object after it.
         "rx.json: /lensSpecification/0: not valid JSON at line 1, column 136: syntax error while parsing "
         "object - invalid literal; expected '}'"},
        {"[]", "rx.json: expected a VisionPrescription as an object, not a list"},
        {R"({"resourceType": "Patient", "lensSpecification": []})",
         R"(rx.json: /resourceType: expected "VisionPrescription", not "Patient")"},
        {R"({"lensSpecification": []})",
         R"(rx.json: /resourceType: expected "VisionPrescription", not none)"},
        {R"({"resourceType": "VisionPrescription"})",
         "rx.json: /lensSpecification: expected a list of lens specifications, not none"},
        {R"({"resourceType": "VisionPrescription", "lensSpecification": []})",
         "rx.json: /lensSpecification: expected a list of one or two lens specifications, not a list"},
        {R"({"resourceType": "VisionPrescription", "status": "entered-in-error", "lensSpecification": []})",
         R"(rx.json: /status: expected the status "active" or "draft", not "entered-in-error")"},
        {R"({"resourceType": "VisionPrescription", "patient": "Patient/1", "lensSpecification": []})",
         R"(rx.json: /patient: expected a Reference object, not "Patient/1")"},
        {R"({"resourceType": "VisionPrescription", "modifierExtension": [], "lensSpecification": []})",
         "rx.json: /modifierExtension: expected no modifierExtension: it changes the prescription in a way "
         "this "
         "reader does not know"},
        // A key outside the resource, which may be a misspelt one, with "/" and "~" escaped in its path.
        {OneEyeWith(R"("eye": "right", "sphere": 1, "cylindre": -1, "axis": 90)"),
         R"(rx.json: /lensSpecification/0/cylindre: expected a key of a lens specification, not "cylindre")"},
        {R"({"resourceType": "VisionPrescription", "a/b~c": 1})",
         R"(rx.json: /a~1b~0c: expected a key of a VisionPrescription, not "a/b~c")"},
        {R"({"resourceType": "VisionPrescription", "lensSpecification": [{"product": {"coding": [{"system": ")" +
             contact + R"(", "code": "glasses"}]}, "eye": "right", "power": -3}]})",
         "rx.json: /lensSpecification/0/product/coding/0/code: expected the code \"lens\" or \"contact\", "
         "not "
         "\"glasses\""},
        // One document prescribes one kind of lens.
        {R"({"resourceType": "VisionPrescription", "lensSpecification": [)"
         R"({"product": {"coding": [{"code": "lens"}]}, "eye": "right", "sphere": 1},)"
         R"({"product": {"coding": [{"code": "contact"}]}, "eye": "left", "power": 2}]})",
         "rx.json: /lensSpecification/1/product: expected the product of the first lens specification, not "
         "another"},
        {OneEyeWith(R"("eye": "right", "sphere": 1, "power": 1)"),
         "rx.json: /lensSpecification/0/power: expected the sphere or the power, not both"},
        {OneEyeWith(R"("eye": "right", "sphere": 1, "note": [{"author": "x"}])"),
         "rx.json: /lensSpecification/0/note/0/text: expected an Annotation with a text, not none"},
        {OneEyeWith(R"("eye": "right", "sphere": 1, "backCurve": 0)"),
         "rx.json: /lensSpecification/0/backCurve: expected a back curve above 0, not 0"},
        {R"({"resourceType": "VisionPrescription", "lensSpecification": [{"product": {"coding": [{"system": )"
         R"("http://snomed.info/sct", "code": "50121007"}]}, "eye": "right", "sphere": 1}]})",
         "rx.json: /lensSpecification/0/product/coding: expected a coding with code \"lens\" or \"contact\" "
         "of \"" +
             contact + "\", not codings of other systems alone"},
        {R"({"resourceType": "VisionPrescription", "lensSpecification": [{"eye": "right", "sphere": 1}]})",
         "rx.json: /lensSpecification/0/product: expected the product, \"lens\" or \"contact\", not none"},
        {OneEyeWith(R"("eye": "both", "sphere": 1)"),
         R"(rx.json: /lensSpecification/0/eye: expected "right" or "left", not "both")"},
        {R"({"resourceType": "VisionPrescription", "lensSpecification": [)"
         R"({"product": {"coding": [{"code": "lens"}]}, "eye": "right", "sphere": 1},)"
         R"({"product": {"coding": [{"code": "lens"}]}, "eye": "right", "sphere": 2}]})",
         R"(rx.json: /lensSpecification/1/eye: expected each eye once, not "right" again)"},
        {OneEyeWith(R"("eye": "right", "sphere": 1, "cylinder": -1, "axis": 190)"),
         "rx.json: /lensSpecification/0/axis: expected a whole number from 0 to 180, not 190"},
        {OneEyeWith(R"("eye": "right", "sphere": 1, "cylinder": -1, "axis": -5)"),
         "rx.json: /lensSpecification/0/axis: expected a whole number from 0 to 180, not -5"},
        {OneEyeWith(R"("eye": "right", "sphere": 1, "cylinder": -1)"),
         "rx.json: /lensSpecification/0/axis: expected the axis of the cylinder, a whole number from 0 to "
         "180, "
         "not none"},
        // Numbers of the wrong kind.
        {OneEyeWith(R"("eye": "right", "sphere": 1, "cylinder": -1, "axis": 90.0)"),
         "rx.json: /lensSpecification/0/axis: expected a whole number from 0 to 180, not 90.0"},
        {OneEyeWith(R"("eye": "right", "sphere": "-2.00")"),
         R"(rx.json: /lensSpecification/0/sphere: expected the sphere in dioptres, not "-2.00")"},
        {OneEyeWith(R"("eye": "right", "sphere": -2.0000001)"),
         "rx.json: /lensSpecification/0/sphere: expected the sphere in dioptres with at most 6 decimals, "
         "from "
         "-1000000 to 1000000, not -2.0000001"},
        // Texts of the document are cut short in messages.
        {OneEyeWith(R"("eye": "right", "sphere": 1e7)"),
         "rx.json: /lensSpecification/0/sphere: expected the sphere in dioptres with at most 6 decimals, "
         "from "
         "-1000000 to 1000000, not 1e7"},
        {OneEyeWith(R"("eye": "\u00e9)" + std::string(50, 'e') + R"(", "sphere": 1)"),
         "rx.json: /lensSpecification/0/eye: expected \"right\" or \"left\", not \"\u00e9" +
             std::string(38, 'e') + "...\""},
        {OneEyeWith(R"("eye": "right", "sphere": 1, "add": -1)"),
         "rx.json: /lensSpecification/0/add: expected an add of 0 or more, not -1"},
        {OneEyeWith(R"("eye": "right", "sphere": 1, "prism": [{"amount": 1, "base": "up"}, {"amount": 1}])"),
         R"(rx.json: /lensSpecification/0/prism/1/base: expected "up", "down", "in" or "out", not none)"},
        {OneEyeWith(R"("eye": "right", "sphere": 1, "sphere": 2)"),
         R"(rx.json: /lensSpecification/0/sphere: expected each key once in an object, not "sphere" again)"},
        {NestedExtension(kMaxFhirDepth),
         "rx.json: " + deepest + ": expected objects and lists nested at most 32 deep, not deeper"},
        {tooLarge, "rx.json: expected at most 1000000 bytes, not 1000001"},
    };
    for (const auto& c : cases) {
        ExpectCalcError([&] { ReadVisionPrescription(c.json, "rx.json"); }, "EFhirError", c.message,
                        c.message);
    }
}

// A document whose patient is `reference`, a JSON text.
std::string WithPatient(std::string_view reference) {
    return R"({"resourceType": "VisionPrescription", "patient": )" + std::string(reference) +
           R"(, "lensSpecification": [{"product": {"coding": [{"code": "lens"}]}, "eye": "right", "sphere": 1}]})";
}

// A Reference is carried element by element, in its order, to be written
// back as it was read: each element of FHIR R4's Reference, an Identifier
// with its CodeableConcept, Period and assigner, and nothing else.
TEST(VisionPrescriptionTest, CarriesAReferenceAsRead) {
    const std::string full =
        R"({"display":"Jo Park","identifier":{"use":"official","type":{"coding":[{"system":"http://terminology.hl7.org/CodeSystem/v2-0203",)"
        R"("code":"MR","userSelected":true}],"text":"Medical record"},"system":"urn:oid:1.2.36.146.595.217.0.1",)"
        R"("value":"0012345678901234567890","period":{"start":"2001-05-06"},"assigner":{"display":"Acme Clinic"}},)"
        R"("type":"Patient","reference":"Patient/p-88"})";
    const std::string_view cases[] = {
        R"({"reference":"Patient/p-88"})",
        R"({"display":"Jo Park \"JP\" \u00e9"})",
        full,
    };
    for (const std::string_view reference : cases) {
        EXPECT_EQ(ReadVisionPrescription(WithPatient(reference), "rx.json").patient,
                  nlohmann::ordered_json::parse(reference).dump())
            << reference;
    }
}

TEST(VisionPrescriptionTest, RefusesAReferenceWithAnElementUnknownOrUnfit) {
    const struct {
        std::string reference;
        std::string message;
    } cases[] = {
        // "At least one of reference, identifier and display SHALL be present", the rule ref-2
        // of the Reference data type in FHIR R4 (hl7.org/fhir/R4/references.html).
        {"{}", "/patient: expected a Reference with a reference, identifier or display, not one without"},
        {R"({"type": "Patient"})",
         "/patient: expected a Reference with a reference, identifier or display, not one without"},
        {R"({"reference": 5})", "/patient/reference: expected a text, not 5"},
        {R"({"reference": null})", "/patient/reference: expected a text, not null"},
        {R"({"reference": "  "})", "/patient/reference: expected a text, not an empty text"},
        {R"({"reference": "Patient/1\u001b[2J"})",
         "/patient/reference: expected a text, not a text with a control character"},
        {R"({"reference": "Patient/1\u009b"})",
         "/patient/reference: expected a text, not a text with a control character"},
        {R"({"reference": "Patient/1", "extension": []})",
         "/patient/extension: expected an element of a Reference (reference, type, identifier or display), "
         "not \"extension\""},
        {R"({"identifier": {"value": 1.10}})", "/patient/identifier/value: expected a text, not 1.10"},
        {R"({"identifier": {"value": "7", "id": "a"}})",
         "/patient/identifier/id: expected an element of an Identifier (use, type, system, value, period or "
         "assigner), not \"id\""},
        {R"({"identifier": {"assigner": {"type": "Organization"}}})",
         "/patient/identifier/assigner: expected a Reference with a reference, identifier or display, not "
         "one "
         "without"},
        {R"({"identifier": {"type": {"coding": [{"userSelected": "yes"}]}}})",
         R"(/patient/identifier/type/coding/0/userSelected: expected true or false, not "yes")"},
        {R"({"identifier": {"type": {"coding": []}}})",
         "/patient/identifier/type/coding: expected a list of Coding objects, not a list"},
        {R"({"identifier": {"period": "2001"}})",
         R"(/patient/identifier/period: expected a Period object, not "2001")"},
    };
    for (const auto& c : cases) {
        const std::string message = "rx.json: " + c.message;
        ExpectCalcError([&] { ReadVisionPrescription(WithPatient(c.reference), "rx.json"); }, "EFhirError",
                        message, c.reference);
    }
}

TEST(VisionPrescriptionTest, WritesTheChosenLensesAsExactDecimals) {
    const Fit fit = ExampleFit(12, {ExampleToricEye(Eye::Right)});
    EXPECT_EQ(WriteContactVisionPrescription(ExampleRequest(fit)), R"({
  "resourceType": "VisionPrescription",
  "status": "draft",
  "created": "2026-12-17",
  "patient": {
    "reference": "Patient/example-1"
  },
  "dateWritten": "2026-12-17",
  "prescriber": {
    "reference": "Practitioner/example-2",
    "display": "Dr Ana Lima"
  },
  "lensSpecification": [
    {
      "product": {
        "coding": [
          {
            "system": "http://terminology.hl7.org/CodeSystem/ex-visionprescriptionproduct",
            "code": "contact"
          }
        ]
      },
      "eye": "right",
      "cylinder": -0.75,
      "axis": 180,
      "power": -4.75,
      "note": [
        {
          "text": "toric soft, schedule soft-toric, vertex distance 12 mm"
        },
        {
          "text": "Right eye, advised: toric soft: cylinder 0.88 D at the cornea reaches 0.75 D"
        }
      ]
    }
  ]
}
)");
}

nlohmann::json Written(const ContactDocumentRequest& request) {
    return nlohmann::json::parse(WriteContactVisionPrescription(request));
}

// A single-vision lens provides no add and a contact lens no prism: the
// document says so in a note, and never carries an "add" a supplier would
// take for a multifocal.
TEST(VisionPrescriptionTest, WritesEachEyesChosenOptionWithItsBackCurveAndNotesForAddAndPrism) {
    EyeFit toric = ExampleToricEye(Eye::Right);
    toric.add = D(1'500'000);
    EyeFit gp = ExampleGpEye(Eye::Left);
    gp.prism = true;
    const Fit fit = ExampleFit(13.5, {toric, gp});
    ContactDocumentRequest request = ExampleRequest(fit);
    request.chosen = {0};  // the right eye's spherical lens; the left eye's best, the GP lens
    const nlohmann::json document = Written(request);
    const nlohmann::json& right = document["lensSpecification"][0];
    EXPECT_EQ(right["eye"], "right");
    EXPECT_EQ(right["power"], -5.25);
    EXPECT_FALSE(right.contains("cylinder"));
    EXPECT_FALSE(right.contains("axis"));
    EXPECT_FALSE(right.contains("add"));
    EXPECT_FALSE(right.contains("backCurve"));
    EXPECT_EQ(right["note"],
              nlohmann::json::parse(R"([{"text": "spherical soft, schedule soft, vertex distance 13.5 mm"},
                                        {"text": "Right eye, advised: toric soft: cylinder 0.88 D at the cornea reaches 0.75 D"},
                                        {"text": "Right eye: add +1.50 not provided by a single-vision lens"}])"));
    const nlohmann::json& left = document["lensSpecification"][1];
    EXPECT_EQ(left["eye"], "left");
    EXPECT_EQ(left["power"], -3.125);
    EXPECT_EQ(left["backCurve"], 7.85);
    EXPECT_FALSE(left.contains("add"));
    EXPECT_EQ(left["note"], nlohmann::json::parse(R"([
        {"text": "spherical GP, schedule gp, vertex distance 13.5 mm"},
        {"text": "Left eye, advised: spherical GP: corneal toricity 0.50 D below 2.50 D, residual astigmatism 0.25 D at most 0.75 D, and less blur than the soft lens"},
        {"text": "Left eye: the prism is left out of the contact lens prescription"}])"));
}

// -2.00 -4.00 x 180 at 12 mm needs about -1.95 -3.64 x 180 at the cornea;
// soft-toric stops at -2.25 DC. An order for the clamped lens is refused
// unless accepted, and then it says what the eye needs.
TEST(VisionPrescriptionTest, RefusesALensOutsideItsScheduleUnlessAccepted) {
    EyeFit eye = ExampleToricEye(Eye::Right);
    FitOption& toric = eye.options[1];
    toric.lens = {{-2'000'000}, {-2'250'000}, 180};
    toric.cylinderOutside = true;
    toric.report.exact = {-1.95, -3.64, 180};
    toric.warnings = {{FitWarningKind::OutsideSchedule, 0}};
    const Fit fit = ExampleFit(12, {eye});
    ContactDocumentRequest request = ExampleRequest(fit);
    const std::string outside =
        "Right eye: toric soft -1.95 -3.64 x 180 lies outside the schedule soft-toric and is ordered as its "
        "nearest lens -2.00 -2.25 x 180";
    ExpectCalcError([&] { WriteContactVisionPrescription(request); }, "EFhirError", outside, "refused");
    request.acceptOutside = true;
    const nlohmann::json document = Written(request);
    EXPECT_EQ(document["lensSpecification"][0]["cylinder"], -2.25);
    EXPECT_EQ(document["lensSpecification"][0]["note"][2]["text"], outside);
}

// Stock soft torics are labelled in minus cylinders: a fit shown in plus
// cylinders is still ordered in minus ones.
TEST(VisionPrescriptionTest, OrdersInMinusCylindersWhateverTheFitShows) {
    EyeFit eye = ExampleToricEye(Eye::Right);
    eye.options[1].lens = {{-5'500'000}, {750'000}, 90};  // -4.75 -0.75 x 180 in plus form
    Fit fit = ExampleFit(12, {eye});
    fit.form = CylinderForm::Plus;
    const nlohmann::json lens = Written(ExampleRequest(fit))["lensSpecification"][0];
    EXPECT_EQ(lens["power"], -4.75);
    EXPECT_EQ(lens["cylinder"], -0.75);
    EXPECT_EQ(lens["axis"], 180);
}

TEST(VisionPrescriptionTest, RefusesToWriteWithoutPatientOrPrescriberOrDate) {
    const Fit fit = ExampleFit(12, {ExampleToricEye(Eye::Right)});
    const struct {
        bool patient;
        bool prescriber;
        std::string date;
        std::string message;
    } cases[] = {
        {false, true, "2026-12-17", "the prescription needs a patient"},
        {true, false, "2026-12-17", "the prescription needs a prescriber"},
        {false, false, "2026-12-17", "the prescription needs a patient and a prescriber"},
        {true, true, "17.12.2026", R"(the prescription needs its date as YYYY-MM-DD, not "17.12.2026")"},
        {true, true, "2026-13-01", R"(the prescription needs its date as YYYY-MM-DD, not "2026-13-01")"},
    };
    for (const auto& c : cases) {
        ContactDocumentRequest request = ExampleRequest(fit);
        if (!c.patient) {
            request.patient.reset();
        }
        if (!c.prescriber) {
            request.prescriber.reset();
        }
        request.date = c.date;
        ExpectCalcError([&] { WriteContactVisionPrescription(request); }, "EFhirError", c.message, c.message);
    }
    ContactDocumentRequest request = ExampleRequest(fit);
    request.patient = "Patient/1";
    ExpectCalcError([&] { WriteContactVisionPrescription(request); }, "EFhirError",
                    "the patient must be a Reference object, not Patient/1", "not a Reference");
}

TEST(VisionPrescriptionTest, MakesAReferenceOfWhatTheUserTyped) {
    EXPECT_EQ(ReferenceJson("Patient/123"), R"({"reference":"Patient/123"})");
    EXPECT_EQ(ReferenceJson(R"(Patient/"a"\b)"), R"({"reference":"Patient/\"a\"\\b"})");
    const struct {
        std::string_view typed;
        std::string message;
    } refused[] = {
        {"", "expected a reference such as Patient/123, not an empty text"},
        {" ", "expected a reference such as Patient/123, not an empty text"},
        {"\t", "expected a reference such as Patient/123, not a text with a control character"},
        {"Patient/1\x1b[2J", "expected a reference such as Patient/123, not a text with a control character"},
        {"Patient/1\u009b", "expected a reference such as Patient/123, not a text with a control character"},
        {"Patient/1\n", "expected a reference such as Patient/123, not a text with a control character"},
    };
    for (const auto& c : refused) {
        ExpectCalcError([&] { ReferenceJson(c.typed); }, "EFhirError", c.message, c.message);
    }
    ExpectCalcError([] { ReferenceJson("Patient/\xff"); }, "EFhirError",
                    "expected a reference in UTF-8 text, not other bytes", "not UTF-8");
}

// A power written in the document, as the nearest double to the decimal.
double Power(Decimal value) {
    return static_cast<double>(value.millionths) / Decimal::kScale;
}

// FHIR's own examples write a plano lens without a sphere: plano it is.
TEST(VisionPrescriptionTest, ReadsAnEntryWithoutSphereAsPlano) {
    const VisionDocument document =
        ReadVisionPrescription(OneEyeWith(R"("eye": "left", "cylinder": -1, "axis": 90)"), "rx.json");
    ASSERT_EQ(document.eyes.size(), 1U);
    EXPECT_EQ(document.eyes[0].lens, (Lens{{0}, {-1'000'000}, 90}));
}

// A contact lens document as this program writes it opens again as what it
// orders: each lens, its back curve and every note, in their order.
TEST(VisionPrescriptionTest, ReadsItsOwnContactLensDocumentBack) {
    EyeFit toric = ExampleToricEye(Eye::Right);
    toric.add = D(1'500'000);
    const Fit fit = ExampleFit(12, {toric, ExampleGpEye(Eye::Left)});
    const VisionDocument read =
        ReadVisionPrescription(WriteContactVisionPrescription(ExampleRequest(fit)), "cl.json");
    EXPECT_EQ(read.product, VisionProduct::Contact);
    ASSERT_EQ(read.eyes.size(), 2U);
    EXPECT_EQ(read.eyes[0].lens, (Lens{{-4'750'000}, {-750'000}, 180}));
    EXPECT_EQ(read.eyes[0].backCurve, std::nullopt);
    EXPECT_EQ(read.eyes[0].notes,
              (std::vector<std::string>{
                  "toric soft, schedule soft-toric, vertex distance 12 mm",
                  "Right eye, advised: toric soft: cylinder 0.88 D at the cornea reaches 0.75 D",
                  "Right eye: add +1.50 not provided by a single-vision lens"}));
    EXPECT_EQ(read.eyes[1].lens, (Lens{{-3'125'000}, {0}, 0}));
    EXPECT_EQ(read.eyes[1].backCurve, D(7'850'000));
    EXPECT_EQ(read.patient, R"({"reference":"Patient/example-1"})");
}

TEST(VisionPrescriptionTest, RoundTripsASpectaclePrescriptionIntoAContactOne) {
    const VisionDocument spectacles = ReadVisionPrescription(kBothEyes, "rx.json");
    const Schedule soft = *BuiltinSchedule("soft");
    const Schedule softToric = *BuiltinSchedule("soft-toric");
    FitRequest fitRequest;
    fitRequest.vertexDistance = 12;
    fitRequest.sphericalSchedule = &soft;
    fitRequest.toricSchedule = &softToric;
    ContactDocumentRequest request;
    for (const PrescribedEye& eye : spectacles.eyes) {
        fitRequest.eyes.push_back({eye.eye, eye.lens, std::nullopt, {}, std::nullopt, eye.prism, eye.add});
    }
    const Fit fit = FitEyes(fitRequest);
    request.fit = &fit;
    request.chosen = {0};  // the right eye's spherical lens; the left eye's best
    request.patient = spectacles.patient;
    request.prescriber = spectacles.prescriber;
    request.date = "2026-12-17";

    const nlohmann::json document = Written(request);
    EXPECT_EQ(document["patient"],
              nlohmann::json::parse(R"({"reference": "Patient/p-88", "display": "Jo Park"})"));
    EXPECT_EQ(document["prescriber"], nlohmann::json::parse(R"({"reference": "Practitioner/dr-7"})"));
    ASSERT_EQ(document["lensSpecification"].size(), 2U);
    const nlohmann::json& right = document["lensSpecification"][0];
    const FitOption& rightLens = fit.eyes[0].options[0];
    ASSERT_EQ(rightLens.type, FitLensType::Spherical);
    EXPECT_EQ(right["product"]["coding"][0]["code"], "contact");
    EXPECT_EQ(right["eye"], "right");
    // +1.00 -0.50 x 095 at 12 mm: +1.012 and +0.503 at the cornea, their mean +0.76 ordered as +0.75.
    EXPECT_EQ(rightLens.lens.sphere, D(750'000));
    EXPECT_EQ(right["power"], 0.75);
    EXPECT_FALSE(right.contains("cylinder"));
    EXPECT_FALSE(right.contains("add"));
    const nlohmann::json& left = document["lensSpecification"][1];
    const FitOption& leftLens = fit.eyes[1].options[fit.eyes[1].best];
    EXPECT_EQ(left["eye"], "left");
    EXPECT_EQ(left["power"], Power(leftLens.lens.sphere));
    EXPECT_EQ(left["cylinder"], Power(leftLens.lens.cylinder));
    EXPECT_EQ(left["axis"], leftLens.lens.axis);
    EXPECT_FALSE(left.contains("add"));
    EXPECT_FALSE(left.contains("prism"));
    EXPECT_EQ(left["note"][0]["text"], std::string(LensTypeName(leftLens.type)) + ", schedule " +
                                           leftLens.schedule + ", vertex distance 12 mm");
    EXPECT_EQ(left["note"].back()["text"], "Left eye: add +2.25 not provided by a single-vision lens");
}

}  // namespace
}  // namespace vertexcalc
