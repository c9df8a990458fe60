"""The drawing kit and the designs of everything that stands in a castle town."""
