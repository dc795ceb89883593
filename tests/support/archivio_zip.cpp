// Reading a zip archive back with libzip.
#include "support/archivio_zip.h"

#include <zip.h>

#include <gtest/gtest.h>

namespace zor::test {

// Opening with ZIP_CHECKCONS makes libzip check the archive's consistency when it opens it, so a
// damaged archive fails here; the test is marked failed with libzip's error code, and an empty
// list is returned.
std::vector<VoceLetta> leggi_zip(const std::filesystem::path& p) {
  std::vector<VoceLetta> out;
  int err = 0;
  zip_t* za = zip_open(p.string().c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &err);
  if (!za) {
    ADD_FAILURE() << "cannot open " << p << ": libzip error " << err;
    return out;
  }
  for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
    const auto n = static_cast<zip_uint64_t>(i);
    zip_stat_t st;
    if (zip_stat_index(za, n, 0, &st) != 0) {
      ADD_FAILURE() << "cannot stat entry " << i << " of " << p;
      break;
    }
    // The buffer is sized from the entry's stat before reading; an empty entry skips zip_fread,
    // and a short read still keeps the entry, padded with zero bytes.
    std::string s(st.size, '\0');
    zip_file_t* f = zip_fopen_index(za, n, 0);
    if (!f) {
      ADD_FAILURE() << "cannot open " << st.name << " in " << p;
      break;
    }
    if (st.size != 0 &&
        zip_fread(f, s.data(), st.size) != static_cast<zip_int64_t>(st.size))
      ADD_FAILURE() << "short read of " << st.name << " in " << p;
    zip_fclose(f);
    // t starts zeroed, so the entry still gets a defined time if the conversion to local time
    // fails.
    std::tm t{};
    localtime_r(&st.mtime, &t);
    out.push_back({st.name, s, st.comp_method, t});
  }
  // zip_discard closes the archive without writing anything back, matching the read-only open.
  zip_discard(za);
  return out;
}

}  // namespace zor::test
