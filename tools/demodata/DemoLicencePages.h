// The licence pages: the licence texts (DemoLicenceTexts.h) fitted onto the
// fixed number of pages the licence screens read, "license_001.txt" on.
//
// Every text begins a page and a page holds one text. The pages beyond one
// a text go, one at a time, to the text whose pages are then the longest
// (bytes a page; on a tie the earlier text), never more pages than the text
// has lines. A text given n pages is cut at line ends into n parts of about
// equal bytes: each cut goes to the start of the paragraph (the line after a
// blank one) nearest its share, when one lies within a quarter of a part of
// it, and otherwise to the nearest line start.
//
// The texts are fitted as the pages show them: their paragraphs joined into
// lines of their own (DemoLicenceReflow.h), so bytes and lines above are
// those of the joined text.
//
// A page is its head, one empty line, and its part of the text. The head (no
// empty line in it) names the text and, when it is cut, "part k of n"; the
// first part's head also names the files it was read from and the pages of
// the common licences it names (a licence this system does not install
// "(not installed)", with a line saying so and where its text would be),
// or, for a common licence, the texts that name it and their pages.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "tools/demodata/DemoLicenceTexts.h"

// The pages of texts, pageCount of them. False, with error saying why, when
// there are more texts than pages or fewer lines than pages.
bool fitDemoLicencePages(const std::vector<DemoLicenceText>& texts, int pageCount, std::vector<std::string>& pages,
                         std::string* error);

// Reads the texts of sources under systemRoot and writes their pages under
// root as the licence screens' files ("license_001.txt" to the page count's
// name). False, with error set, when a text cannot be read, the texts do
// not fit or a page cannot be written.
bool writeDemoLicencePages(const std::filesystem::path& root, const std::filesystem::path& systemRoot,
                           std::span<const DemoLicenceSource> sources, int pageCount, std::string* error);
