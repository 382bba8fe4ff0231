#pragma once

// The project's own music fixtures: the base files the build makes (short silent MPEG audio
// of each kind the program meets, with bases.tsv telling what a reader should find in each)
// and the generator of whole collections, tools/corpus/make-corpus. A test that cannot have
// them fails and says what is missing.

#include <QString>

#include <gtest/gtest.h>

namespace platform::testing {

// The folder of the base files.
QString baseFilesFolder();
// A base file by its name, e.g. "cbr128-44k.mp3".
QString baseFile(const QString& name);
// Success when the base files are there; else a failure saying where they belong and what makes them.
::testing::AssertionResult haveBaseFiles();

// Writes a collection of `count` files into `folder`, and its manifest when one is named; a
// failure gives the generator's own words.
::testing::AssertionResult makeCorpus(const QString& folder, int count, int seed, const QString& manifest = {});

} // namespace platform::testing
