// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/numbers/calc_error.h"
#include "calc/numbers/exact_decimal.h"
#include "calc/requests/eye_fit.h"
#include "calc/requests/plausibility.h"

namespace vertexcalc {

// HL7 FHIR R4 VisionPrescription documents: a spectacle prescription read
// in, a contact lens prescription written out.

// A document that is not a vision prescription we can read, with where:
//   "rx.json: /lensSpecification/0/axis: expected a whole number from 0 to 180, not 190"
class EFhirError final : public CalcError {
public:
    using CalcError::CalcError;
    const char* Kind() const noexcept override { return "EFhirError"; }
};

// The largest document read, and the deepest nesting of objects and arrays.
inline constexpr std::size_t kMaxFhirBytes = 1'000'000;
inline constexpr int kMaxFhirDepth = 32;

// What a VisionPrescription prescribes: spectacle lenses (product "lens"),
// or contact lenses (product "contact"), as this program writes them.
enum class VisionProduct { Spectacle, Contact };

struct PrescribedEye {
    Eye eye = Eye::Right;
    Lens lens;  // sphere (a contact lens's power), cylinder, axis as written; plano without a sphere
    std::optional<Decimal> add;
    bool prism = false;                // the document prescribes a prism for this eye
    std::optional<Decimal> backCurve;  // a contact lens's, in mm
    std::vector<std::string> notes;    // a contact lens's notes, in their order
};

// A VisionPrescription: its product, its eyes (right first) and its patient
// and prescriber References, kept as their JSON texts to be written back as
// they were: compact, their elements in the document's order.
struct VisionDocument {
    VisionProduct product = VisionProduct::Spectacle;
    std::vector<PrescribedEye> eyes;
    std::optional<std::string> patient;
    std::optional<std::string> prescriber;
};

// Reads `json`, named `source` in messages. Refuses, with the JSON path of
// the fault: a text over kMaxFhirBytes, invalid JSON, nesting deeper than
// kMaxFhirDepth, a key repeated in one object, a resourceType other than
// "VisionPrescription", no lensSpecification, a specification whose product
// is neither "lens" nor "contact" or not the others', an eye other than
// "right" or "left" or given twice, a sphere (power for a contact lens),
// cylinder, axis, add or backCurve that is not a number of the right kind, a
// note that is not an Annotation with a text, and
// a patient or prescriber that is not a Reference as FHIR R4 defines it:
// only its elements reference, type and display (texts) and identifier (an
// Identifier: use, type, system, value, period, assigner), at least one of
// reference, identifier and display, and each text with content and no
// control characters; id and extension are refused, as anything unknown.
//   {"reference":"Patient/1","display":"Jo Park"} -> kept;
//   {} , {"reference":5}, {"reference":null}, {"reference":"P/1","extension":[]} -> refused
// Costs time linear in the length of `json`, but for the check of repeated
// keys: n log n comparisons for an object of n keys.
VisionDocument ReadVisionPrescription(std::string_view json, std::string_view source);

struct ContactDocumentRequest {
    const Fit* fit = nullptr;
    // The option written for eye i; its best one when the vector is shorter.
    std::vector<std::size_t> chosen;
    // References as JSON objects ({"reference":"Patient/1"}); both required.
    std::optional<std::string> patient;
    std::optional<std::string> prescriber;
    std::string date;  // "2026-12-17": created and dateWritten
    // Writes a lens rounded to its schedule's end, which is refused unless
    // a user has seen the lens and accepted it.
    bool acceptOutside = false;
};

// A reference typed by a user ("Patient/123") as a Reference JSON object:
//   "Patient/123" -> {"reference":"Patient/123"}
// Throws EFhirError for a text that is empty or blank, holds a control
// character (C0, DEL or C1), or is not UTF-8.
std::string ReferenceJson(std::string_view reference);

// The contact lens VisionPrescription: status "draft", product "contact",
// power, cylinder and axis of the chosen lens in minus cylinder form
// (OrderedLens), backCurve for a GP lens (in hundredths of a millimetre),
// and notes: the first naming the lens type, schedule and vertex distance
// ("toric soft, schedule soft-toric, vertex distance 12 mm"), the eye's
// AdviceLine, then one for
// each of OrderWarnings (a lens at its schedule's end, residual
// astigmatism, a prism left out, an add a single-vision lens does not
// provide; never an "add" element). Numbers are written as the exact
// decimals they are (-4.75, never -4.7499999); the text is indented by two
// spaces and ends with a newline. Throws EFhirError, and writes nothing,
// when the patient or prescriber is missing ("the prescription needs a
// patient", "... a prescriber", "... a patient and a prescriber") or not a
// JSON object, when the date is not YYYY-MM-DD, when a chosen option
// does not exist, or, unless `acceptOutside`, when a chosen lens lies
// outside its schedule (OutsideScheduleWarnings' first message).
std::string WriteContactVisionPrescription(const ContactDocumentRequest& request);

}  // namespace vertexcalc
