import pathlib

import pytest


@pytest.fixture
def fixtures():
    return pathlib.Path(__file__).parent.parent / "fixtures"
