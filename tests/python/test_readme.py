"""The README's Python example, run as printed there."""
import contextlib
import io
import pathlib


def test_the_readme_example_prints_what_it_says():
    readme = (pathlib.Path(__file__).parent.parent.parent / "README.md").read_text(encoding="utf-8")
    block = readme.split("```python\n", 1)[1].split("```\n", 1)[0]
    out = io.StringIO()
    with contextlib.redirect_stdout(out):
        exec(compile(block, "README.md", "exec"), {})
    # Right words the rules do not look for are ISTISNA, not faults.
    assert out.getvalue().splitlines() == ["1 1 Doktor ISTISNA", "1 9 bugün ISTISNA", "1 15 kitap ISTISNA", "1 21 okudu UYAR"]
