// Keeps the harness library non-empty until its own sources arrive; delete it then.
namespace zelvorin_testsupport_placeholder {
[[maybe_unused]] static const int kUnused = 0;
}
