// Writes tables.bin (core/tablefile.h): every table of a data directory, read and checked as a
// program reads it, in its archived form, with the size and fingerprint of each of its text
// files. A table that does not load fails the build.
//   tablesbin <data directory> <output file>

#include "core/datafile.h"
#include "core/tablefile.h"
#include "core/tables.h"
#include "naming/verse.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

struct Section
{
    std::string key;
    std::vector<std::string> files;
    std::string form;
};

int fail(const std::string& what)
{
    std::cerr << "tablesbin: " << what << "\n";
    return 1;
}

template <std::size_t N> bool setField(char (&field)[N], const std::string& text)
{
    if (text.size() >= N)
        return false;
    std::memcpy(field, text.data(), text.size());
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    namespace core = hmf::core;
    if (argc != 3) {
        std::cerr << "usage: tablesbin <data directory> <output file>\n";
        return 2;
    }
    const std::filesystem::path dataDir = argv[1];
    const std::filesystem::path output = argv[2];
    const auto tables = core::loadTables(dataDir);
    if (!tables)
        return fail(tables.error().message());
    std::vector<Section> sections;
    for (const auto& group : core::tableGroups()) {
        if (group.key.empty())
            continue; // parsed at every start
        Section section{std::string(group.key), {}, (*tables)->archived(group.part)};
        for (const char* file : group.files)
            if (file)
                section.files.emplace_back(file);
        sections.push_back(std::move(section));
    }
    const auto verse = hmf::naming::VerseTable::load(dataDir / hmf::naming::kVerseFileName);
    if (!verse)
        return fail(verse.error().message());
    sections.push_back({std::string(hmf::naming::VerseTable::kTableKey),
                        {hmf::naming::kVerseFileName},
                        verse->archived()});

    core::TableFileHeader header;
    header.sectionCount = static_cast<std::uint32_t>(sections.size());
    std::vector<core::TableFileSection> directory(sections.size());
    std::string forms;
    // Each form at a multiple of 16 bytes from the start of the file, so that its arrays can be
    // lent as they stand (core/flat.h).
    const std::size_t start = sizeof header + directory.size() * sizeof(core::TableFileSection);
    const auto align = [&] { forms.append((16 - (start + forms.size()) % 16) % 16, '\0'); };
    for (std::size_t s = 0; s < sections.size(); ++s) {
        auto& entry = directory[s];
        const auto& section = sections[s];
        if (!setField(entry.key, section.key) || section.files.size() > core::kMaxSectionFiles)
            return fail("table name too long: " + section.key);
        align();
        entry.offset = start + forms.size();
        entry.size = section.form.size();
        entry.fileCount = static_cast<std::uint32_t>(section.files.size());
        forms += section.form;
        for (std::size_t f = 0; f < section.files.size(); ++f) {
            // Stamped as the programs stamp the files they find.
            const auto stamp = core::stampFile(dataDir / section.files[f]);
            if (!stamp)
                return fail(stamp.error().message());
            if (!setField(entry.files[f].name, section.files[f]))
                return fail("file name too long: " + section.files[f]);
            entry.files[f].size = stamp->size;
            entry.files[f].fingerprint = stamp->fingerprint;
        }
    }

    header.directoryFingerprint = core::fingerprint(std::string_view(
        reinterpret_cast<const char*>(directory.data()), directory.size() * sizeof directory[0]));

    // Written beside the target and renamed over it: a program that has the old file mapped
    // keeps reading the old bytes.
    auto temporary = output;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(directory.data()),
                  static_cast<std::streamsize>(directory.size() * sizeof directory[0]));
        out.write(forms.data(), static_cast<std::streamsize>(forms.size()));
        if (!out.flush())
            return fail("cannot write " + temporary.string());
    }
    std::error_code ec;
    std::filesystem::rename(temporary, output, ec);
    if (ec)
        return fail("cannot write " + output.string() + ": " + ec.message());
    return 0;
}
