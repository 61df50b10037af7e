// SPDX-License-Identifier: MIT
// Writes contact lens VisionPrescriptions into the directory given, one
// file each, for validate_fhir.mjs to check against the FHIR R4 schema.
//   write_fhir_documents DIRECTORY

#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "calc/optics/builtin_schedules.h"
#include "calc/requests/vision_prescription.h"
#include "tests/requests/contact_fit_examples.h"

namespace {

using namespace vertexcalc;

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary);
    file << text;
    file.close();
    if (!file) {
        std::cerr << "write_fhir_documents: cannot write " << path << "\n";
    }
    return static_cast<bool>(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: write_fhir_documents DIRECTORY\n";
        return 2;
    }
    const std::filesystem::path directory = argv[1];
    std::filesystem::create_directories(directory);

    const Fit oneEye = ExampleFit(12, {ExampleToricEye(Eye::Left)});
    const Fit bothEyes = ExampleFit(13.5, {ExampleToricEye(Eye::Right), ExampleSphericalEye(Eye::Left)});
    const Fit gp = ExampleFit(12, {ExampleGpEye(Eye::Right), ExampleGpEye(Eye::Left)});
    // The spectacle add and prism travel as notes; a clamped lens accepted, as one.
    EyeFit withAddRight = ExampleToricEye(Eye::Right);
    withAddRight.add = Decimal{1'750'000};
    withAddRight.prism = true;
    withAddRight.options[1].cylinderOutside = true;
    withAddRight.options[1].report.exact = {-4.72, -2.6, 180};
    withAddRight.options[1].warnings = {{FitWarningKind::OutsideSchedule, 0}};
    EyeFit withAddLeft = ExampleSphericalEye(Eye::Left);
    withAddLeft.add = Decimal{2'000'000};
    const Fit withNotes = ExampleFit(13.5, {withAddRight, withAddLeft});
    ContactDocumentRequest withAdd = ExampleRequest(withNotes);
    withAdd.acceptOutside = true;
    ContactDocumentRequest typedReferences = ExampleRequest(oneEye);
    typedReferences.patient = ReferenceJson("Patient/9 \"Ng\"");
    typedReferences.prescriber = ReferenceJson("Practitioner/opt-3");

    // Fitted: both eyes with keratometry, each written with its GP lens.
    const Schedule soft = *BuiltinSchedule("soft");
    const Schedule softToric = *BuiltinSchedule("soft-toric");
    const Schedule gpSchedule = *BuiltinSchedule("gp");
    FitRequest fitRequest;
    fitRequest.vertexDistance = 13;
    fitRequest.sphericalSchedule = &soft;
    fitRequest.toricSchedule = &softToric;
    fitRequest.gpSchedule = &gpSchedule;
    fitRequest.eyes = {
        {Eye::Right, {{-5'250'000}, {-1'000'000}, 170}, KeratometerPair{{7.80, 180}, {7.65, 90}}, {}, {}},
        {Eye::Left, {{-4'750'000}, {-1'250'000}, 10}, KeratometerPair{{7.85, 5}, {7.60, 95}}, {}, {}}};
    const Fit fitted = FitEyes(fitRequest);
    ContactDocumentRequest fittedGp = ExampleRequest(fitted);
    for (const EyeFit& eye : fitted.eyes) {
        fittedGp.chosen.push_back(eye.options.size() - 1);
    }

    const struct {
        const char* name;
        ContactDocumentRequest request;
    } documents[] = {
        {"one-eye.json", ExampleRequest(oneEye)},   {"both-eyes.json", ExampleRequest(bothEyes)},
        {"gp-back-curve.json", ExampleRequest(gp)}, {"with-add.json", withAdd},
        {"typed-references.json", typedReferences}, {"fitted-gp.json", fittedGp},
    };
    bool written = true;
    for (const auto& document : documents) {
        written =
            WriteFile(directory / document.name, WriteContactVisionPrescription(document.request)) && written;
    }
    return written ? 0 : 1;
}
